#pragma once
#include "engine/object/Behaviour.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace CoreUI {

// A thin bar beside the collection that shows how much of the list is in sight and where: the
// handle's length is the visible share of the content, its place the scroll position. With every
// row in sight the bar draws nothing.
class CollectionScrollBar : public Engine::Behaviour {
public:
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* handle = nullptr;
    // The handle never gets shorter than this share of the bar, so it stays easy to see.
    float minimumShare = 0.08f;

protected:
    void LateUpdate() override;
};

}  // namespace CoreUI
