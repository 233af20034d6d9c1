#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace GamePlay {

class StencilColorItem;

// The polish colours for the chosen stencil. A special stencil takes one colour only, offered alone
// in that colour's own slot; a tap on a colour puts the popup away.
class ChooseStencilColorsPopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 307;
    static constexpr Engine::Vec2 PANEL_HIDDEN{0, -570};
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::ScrollRect> colorScroll;
    std::vector<Engine::Ref<StencilColorItem>> items;

    void Show();
    // The one colour a special stencil may take, or 0 for any.
    static int OnlyColorOf(int stencilId);
};

}  // namespace GamePlay
