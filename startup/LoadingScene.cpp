#include "startup/LoadingScene.h"

#include <functional>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/task/Wait.h"
#include "engine/template/SceneLoader.h"

void LoadingScene::Start() { StartTask(DelayLoadScene()); }

Engine::Task LoadingScene::DelayLoadScene() {
    co_await Engine::Wait::EndOfFrame();
    co_await Engine::Wait::EndOfFrame();
    LoadScene(GAME_SCENE_INDEX);
}

void LoadingScene::LoadScene(int sceneIndex) { StartTask(LoadAsynchronously(sceneIndex)); }

Engine::Task LoadingScene::LoadAsynchronously(int sceneIndex) {
    // Without the game scene there is nothing to play: the blank loading scene must not pass for a
    // running game, so the failure ends the run.
    const auto failed = [](const std::string& error) {
        const std::string message = "the game cannot start: " + error;
        if (Engine::Application* app = Engine::Application::Current()) app->Fail(message);
        else Engine::Log::Error(message);
    };
    if (!Engine::SceneLoader::LoadSceneAsync(sceneIndex, {}, failed)) {
        failed("no scene with build index " + std::to_string(sceneIndex));
        co_return;
    }
    // The load replaces this scene, and this task with it; until then it only waits.
    const std::function<bool()> done = [] { return Engine::SceneLoader::pendingLoads() == 0; };
    co_await Engine::Wait::Until(done);
}
