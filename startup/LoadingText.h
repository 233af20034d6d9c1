#pragma once
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace Engine {
class Text;
}

namespace CoreUI {

// The caption of the loading screen: "LOADING" and then a cycling row of up to three dots, one step
// every STEP_SECONDS of game time, restarting each time the caption is enabled.
class LoadingText : public Engine::Behaviour {
public:
    static constexpr float STEP_SECONDS = 0.2f;
    static constexpr const char* WORD = "Loading";

    Engine::Text* loadingTxt = nullptr;

    Engine::Task WaitingCorou();
    // The caption for a dot count of 0..3, in capitals.
    static std::string Caption(int dots);

protected:
    void OnEnable() override;

private:
    void Display(int dots);
    int counter = 0;
};

}  // namespace CoreUI
