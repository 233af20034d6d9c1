/*
 * Turns the primary pointer's position and button state into calls on handler components. Each
 * frame Process lays out the canvases, picks the topmost item under the pointer and runs Press,
 * Drag and Release as the buttons require. Those three share one EventSystemState, whose
 * pressActive flag marks a press still to be released. Events reach components in two steps:
 * FindHandler climbs from the hit to an object that handles the event, then Execute calls the
 * handlers on it.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasItems.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Engine {
// What the event system remembers between frames; the engine context owns it.
struct EventSystemState {
    PointerEventData data;
    Ref<GameObject> hover;
    Vec2 lastPosition;
    // False until the first Process, so that the first delta is zero and not a jump from the
    // default position.
    bool tracked = false;
    bool pressActive = false;
    bool active = true;
    float threshold = 10.0f;
    Vec2 scroll;  // wheel travel queued since the last Process
};

namespace {

EventSystemState& S() { return SubsystemSlot<EventSystemState>::Get(); }

// Whether a component of `node` takes event H. Drags skip widgets that are switched off, so a
// progress bar inside a scroll view does not swallow the scroll.
template <class H>
H* HandlerOf(Component* c, bool skipInert) {
    if (!c->isActiveAndEnabled()) return nullptr;
    H* h = CastComponent<H>(c);
    if (h && skipInert)
        if (auto* s = CastComponent<Selectable>(c); s && !s->IsInteractable()) return nullptr;
    return h;
}

// Returns the object, not the component, so that Execute can then reach every handler of H on it.
template <class H>
GameObject* FindHandler(GameObject* from, bool skipInert = false) {
    for (GameObject* node = from; node; node = node->parentObject())
        for (const auto& c : node->components())
            if (HandlerOf<H>(c.get(), skipInert)) return node;
    return nullptr;
}

// Sends to every handler of H on `target`; the components may change under the call, so by index.
template <class H, class Fn>
bool Execute(GameObject* target, Fn&& send) {
    if (!target) return false;
    // Tested before each step, so the loop ends if the reference goes empty during a handler's
    // call.
    Ref<GameObject> keep(target);
    bool handled = false;
    for (std::size_t i = 0; keep && i < target->components().size(); ++i)
        if (H* h = HandlerOf<H>(target->components()[i].get(), false)) {
            send(*h);
            handled = true;
        }
    return handled;
}

GameObject* TopHit(const std::vector<CanvasItem>& items, Vec2 point) {
    // Items come in drawing order, so the last one drawn, which is on top, is tried first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastable || !it->graphic) continue;
        if (it->clip && !it->clip->Contains(point)) continue;
        // A transform squashed to almost no area has no usable inverse; a scale of 0 on either
        // axis gives determinant 0 and the item cannot be hit.
        if (std::fabs(it->toScreen.Determinant()) < 1e-12f) continue;
        if (it->graphic->HitTest(it->toScreen.Inverse().Apply(point))) return it->graphic->gameObject();
    }
    return nullptr;
}

void Press(EventSystemState& s, GameObject* hit) {
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    // Restored before the potential drag handlers run, so one that turns it off does so for this
    // press only.
    d.useDragThreshold = true;
    d.rawPointerPress = hit;
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Something that only clicks still owns the press.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    // Searched from the hit, not from the pressed object, so the press and the drag may belong to
    // different objects.
    GameObject* drag = FindHandler<IDragHandler>(hit, true);
    d.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    s.pressActive = true;
}

void Drag(EventSystemState& s) {
    PointerEventData& d = s.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    const bool moving = d.delta != Vec2{0, 0};
    // Measures the straight distance from the press, not the path travelled: with a threshold of
    // 10, a press at (100, 100) starts dragging at (106, 108), which is exactly 10 away.
    if (!d.dragging && moving && (!d.useDragThreshold || Vec2::Distance(d.position, d.pressPosition) >= s.threshold)) {
        // Handlers of the start still read dragging as false; the first OnDrag follows in the same
        // call.
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    // When one object holds both press and drag, the press stays and a click can still follow the
    // drag.
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        // The drag took the pointer from whatever was pressed: no click will follow.
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (moving) Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends the press: up, then click, then end of drag. The references are cleared last because the
// handlers receive the same data and may read them. A cancelled release skips only the click.
void Release(EventSystemState& s, GameObject* hit, bool cancelled) {
    PointerEventData& d = s.data;
    GameObject* pressed = d.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares the handling objects, not the raw hits, so pressing one child of a button and
    // releasing over another still clicks.
    if (!cancelled && pressed && d.eligibleForClick && pressed == FindHandler<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    s.pressActive = false;
}

}  // namespace

void EventSystem::Process() {
    EventSystemState& s = S();
    static std::vector<CanvasItem> items;
    items.clear();
    CanvasItems::CollectAll(items);

    PointerEventData& d = s.data;
    const Vec2 position = Input::mousePosition();
    d.delta = s.tracked ? position - s.lastPosition : Vec2{0, 0};
    d.position = position;
    s.lastPosition = position;
    s.tracked = true;

    GameObject* hit = TopHit(items, position);
    // Updated before the active check, so the hover queries keep working while events are switched
    // off.
    s.hover = hit;
    d.pointerCurrentRaycast = hit;
    const Vec2 wheel = s.scroll;
    // Emptied even when nothing takes the wheel, so old travel cannot scroll a view reached later.
    s.scroll = {0, 0};
    if (s.active && hit && (wheel.x != 0 || wheel.y != 0))
        if (ScrollRect* list = hit->GetComponentInParent<ScrollRect>()) list->ScrollBy(position, wheel);

    if (!s.active) {
        if (s.pressActive) Release(s, nullptr, true);
        return;
    }
    // A tap that begins and ends within one frame has down and up set but is no longer held, so
    // upFirst is false and the press and release below both run in this call.
    const bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp();
    // Down and up in one frame with the pointer still held: the release belonged to the earlier press.
    const bool upFirst = down && up && Input::GetMouseButton();
    if (upFirst && s.pressActive) Release(s, hit, false);
    if (down) {
        // A press that never saw its release (focus loss) ends before the new one starts.
        if (s.pressActive) Release(s, nullptr, true);
        // Movement up to the press is not part of it; otherwise a handler that turned the
        // threshold off would start dragging at once.
        d.delta = {0, 0};
        Press(s, hit);
    }
    // Runs before the release so that the last frame's movement arrives ahead of OnEndDrag.
    if (s.pressActive) Drag(s);
    if (s.pressActive && up && !upFirst) Release(s, hit, false);
}

bool EventSystem::IsPointerOverUI() { return S().hover.Get() != nullptr; }

// Collects into its own list and leaves the hover and press state as they were.
GameObject* EventSystem::Raycast(Vec2 screenPoint) {
    std::vector<CanvasItem> items;
    CanvasItems::CollectAll(items);
    return TopHit(items, screenPoint);
}

GameObject* EventSystem::currentRaycast() { return S().hover.Get(); }
const PointerEventData& EventSystem::pointer() { return S().data; }

bool EventSystem::IsUnder(const GameObject* node, const GameObject* ancestor) {
    if (!ancestor) return false;
    for (; node; node = node->parentObject())
        if (node == ancestor) return true;
    return false;
}

void EventSystem::QueueScroll(Vec2 screenDelta) { S().scroll += screenDelta; }

float EventSystem::dragThreshold() { return S().threshold; }
// Negative values become 0, with which any movement after the press starts a drag.
void EventSystem::SetDragThreshold(float pixels) { S().threshold = pixels < 0 ? 0 : pixels; }
bool EventSystem::enabled() { return S().active; }
void EventSystem::SetEnabled(bool value) { S().active = value; }

SubsystemEntry EventSystem::Subsystem() { return SubsystemSlot<EventSystemState>::Entry("event system"); }

// Keeps only the drag threshold. Queued wheel travel is dropped, the system is enabled again, and
// the next Process reports a zero delta.
void EventSystem::Reset() {
    const float threshold = S().threshold;
    S() = EventSystemState{};
    S().threshold = threshold;
}

}  // namespace Engine
