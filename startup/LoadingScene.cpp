#include "startup/LoadingScene.h"

#include <functional>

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
    if (!Engine::SceneLoader::LoadSceneAsync(sceneIndex)) co_return;
    // The load replaces this scene, and this task with it; until then it only waits.
    const std::function<bool()> done = [] { return Engine::SceneLoader::pendingLoads() == 0; };
    co_await Engine::Wait::Until(done);
}
