#pragma once
#include <string>

#include "engine/object/Object.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace HalcyraSDK::Services {

// The drawing of a full-screen advertisement: a dark backdrop over the whole game with a card
// labelled "Advertisement", the format, a countdown and, once it has run out, a close button. A
// rewarded advertisement also offers "Skip" during the countdown, which gives up the reward.
class AdOverlayView {
public:
    // Builds the tree as a root canvas above the game.
    void Build(const std::string& formatLabel, const std::string& networkName, bool rewarded);
    void SetCountdown(int secondsLeft, bool rewarded);
    // The countdown has run out: the close button replaces it (and the skip button).
    void ShowClose();
    void Destroy();

    Engine::GameObject* root() const;
    Engine::Button* closeButton() const;
    Engine::Button* skipButton() const;
    Engine::Button* adButton() const;

    static constexpr int SORTING_ORDER = 30000;

private:
    Engine::Ref<Engine::GameObject> rootObject;
    Engine::Ref<Engine::Text> countdown;
    Engine::Ref<Engine::Button> close;
    Engine::Ref<Engine::Button> skip;
    Engine::Ref<Engine::Button> visual;
};

}  // namespace HalcyraSDK::Services
