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

class MarbleItem;

// The marble patterns, sliding up under the bowl; a tap on one chooses it at once.
class ChooseMarblePopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 307;
    static constexpr Engine::Vec2 PANEL_HIDDEN{0, -570};
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::ScrollRect> myScroll;
    std::vector<Engine::Ref<MarbleItem>> items;

    void Show();
};

}  // namespace GamePlay
