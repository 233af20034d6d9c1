#pragma once
#include <functional>
#include <string>

#include "engine/object/Object.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace HalcyraSDK::Services {

// The drawing of a banner advertisement: a strip across the bottom of the screen, labelled
// "Advertisement", above the game but below full-screen advertisements. Tapping it is a click.
class BannerStripView {
public:
    void Build(const std::string& caption, std::function<void()> onClicked);
    void SetVisible(bool visible);
    bool visible() const;
    void Destroy();
    Engine::GameObject* root() const;
    Engine::Button* strip() const;

    static constexpr int SORTING_ORDER = 29000;
    static constexpr float HEIGHT = 170;

private:
    Engine::Ref<Engine::GameObject> rootObject;
    Engine::Ref<Engine::Button> button;
};

}  // namespace HalcyraSDK::Services
