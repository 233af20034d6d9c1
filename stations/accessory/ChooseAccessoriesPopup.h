#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace GamePlay {

class AccessoryItem;

// The list of accessories that slides up under the hand. Done shows once one has been tried.
class ChooseAccessoriesPopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 307;
    static constexpr Engine::Vec2 PANEL_HIDDEN{0, -570};
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::ScrollRect> myScroll;
    Engine::Ref<Engine::Button> doneBtn;
    std::vector<Engine::Ref<AccessoryItem>> items;

    void Show();
    void ShowDoneButton();
    void HideDoneButton();
    void OnClickDoneButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
