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
        if (Engine::Application* app = Engine::Application::Current())
            app->Fail(message);
        else
            Engine::Log::Error(message);
    };
    // Checked here so that a bad index is one message, not the loader's and then this one.
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(Engine::SceneLoader::buildList().size())) {
        failed("no scene with build index " + std::to_string(sceneIndex) + " in the build list");
        co_return;
    }
    Engine::SceneLoader::LoadSceneAsync(sceneIndex, {}, failed);
    // The load replaces this scene, and this task with it; until then it only waits.
    const std::function<bool()> done = [] { return Engine::SceneLoader::pendingLoads() == 0; };
    co_await Engine::Wait::Until(done);
}
