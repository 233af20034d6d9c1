#pragma once
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

// The only behaviour of the bare first scene: two frames after it starts (so the first frame is
// drawn without a stall) it loads the game scene, which replaces this one.
class LoadingScene : public Engine::Behaviour {
public:
    static constexpr int GAME_SCENE_INDEX = 1;

    void LoadScene(int sceneIndex);
    Engine::Task DelayLoadScene();
    Engine::Task LoadAsynchronously(int sceneIndex);

protected:
    void Start() override;
};
