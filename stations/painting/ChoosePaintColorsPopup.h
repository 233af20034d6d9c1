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

class PaintColorItem;

// The marker colours under the hand. It stays open while the player paints, so the colour can change
// at any time; Done shows once a coloured stroke has begun.
class ChoosePaintColorsPopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 307;
    static constexpr Engine::Vec2 PANEL_HIDDEN{0, -570};
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::Button> doneBtn;
    Engine::Ref<Engine::ScrollRect> colorScroll;
    std::vector<Engine::Ref<PaintColorItem>> items;

    void Show();
    void ShowDoneButton();
    void HideDoneButton();
    void OnClickDoneButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
