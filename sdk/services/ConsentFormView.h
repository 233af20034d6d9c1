#pragma once
#include <functional>

#include "engine/object/Object.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace HalcyraSDK::Services {

// The drawing of the consent form: a card above everything (advertisements included) asking whether
// the game may use data for advertising, with "Accept" and "Decline".
class ConsentFormView {
public:
    void Build(std::function<void()> onAccept, std::function<void()> onDecline);
    void Destroy();
    Engine::GameObject* root() const;
    Engine::Button* acceptButton() const;
    Engine::Button* declineButton() const;

    static constexpr int SORTING_ORDER = 31000;

private:
    Engine::Ref<Engine::GameObject> rootObject;
    Engine::Ref<Engine::Button> accept;
    Engine::Ref<Engine::Button> decline;
};

}  // namespace HalcyraSDK::Services
