/*
 * Keeps a scroll bar's handle in step with a ScrollRect by setting its anchors: their span is the
 * visible share of the content, their place the scroll position.
 */
#include "progression/nailshop/CollectionScrollBar.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void CollectionScrollBar::LateUpdate() {
    if (!scroll || !handle) return;
    const Engine::RectTransform* content = scroll->content();
    const Engine::RectTransform* viewport = scroll->viewport();
    if (!content || !viewport) return;
    const float contentHeight = content->rect().height, viewHeight = viewport->rect().height;
    // Content 2000 high in a view of 500 gives 0.25, unless minimumShare is larger; content that
    // fits, or is empty, gives 1.
    const float share = contentHeight > viewHeight && contentHeight > 0
                            ? std::clamp(viewHeight / contentHeight, minimumShare, 1.0f)
                            : 1.0f;
    // 1 is the top of the list on the scroll view's scale.
    const float position = std::clamp(scroll->verticalNormalizedPosition(), 0.0f, 1.0f);
    // With a share of 0.25, the top of the list puts the handle at 0.75 to 1 and the end at 0 to
    // 0.25.
    const float bottom = (1 - share) * position;
    // Nothing to scroll: neither a handle nor an empty track beside the rows.
    Engine::SetShown(handle->gameObject(), share < 1.0f);
    if (Engine::UIImage* track = gameObject()->GetComponent<Engine::UIImage>();
        track && track->enabled() != (share < 1.0f))
        track->SetEnabled(share < 1.0f);
    const Engine::Vec2 min{0, bottom}, max{1, bottom + share};
    // Anchors are written only when they differ, so a list at rest sets nothing.
    if (handle->anchorMin() != min) handle->SetAnchorMin(min);
    if (handle->anchorMax() != max) handle->SetAnchorMax(max);
}

}  // namespace CoreUI
