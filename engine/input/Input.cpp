#include "engine/input/Input.h"

namespace Engine {

void Input::Queue(const PointerEvent& event) { State().queue.push_back(event); }

void Input::BeginFrame() {
    InputState& s = State();
    s.wentDown = false;
    s.wentUp = false;
    std::vector<PointerEvent> events;
    events.swap(s.queue);
    const std::uint64_t frame = s.framesApplied++;
    for (const PointerEvent& e : events) {
        if (s.observer) s.observer(frame, e);
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (s.held) {
                    // A second finger: with multi-touch off it is ignored; with it on, the newest
                    // finger takes the primary pointer.
                    if (!s.multiTouchEnabled || e.finger == s.activeFinger) break;
                }
                s.activeFinger = e.finger;
                s.held = true;
                s.wentDown = true;
                s.mousePosition = e.position;
                break;
            case PointerEvent::Kind::Move:
                if (!s.held || e.finger == s.activeFinger) s.mousePosition = e.position;
                break;
            case PointerEvent::Kind::Up:
                if (!s.held || e.finger != s.activeFinger) break;
                s.held = false;
                s.wentUp = true;
                s.activeFinger = -1;
                s.mousePosition = e.position;
                break;
        }
    }
}

void Input::ReleaseAll() {
    const InputState& s = State();
    if (s.held) Queue({PointerEvent::Kind::Up, s.mousePosition, s.activeFinger});
}

void Input::Reset() {
    // The multi-touch switch is a setting, not pointer state, and the frame count and the recorder
    // belong to the run: they survive.
    InputState& s = State();
    const bool multiTouch = s.multiTouchEnabled;
    const std::uint64_t frames = s.framesApplied;
    auto observer = std::move(s.observer);
    s = InputState{};
    s.multiTouchEnabled = multiTouch;
    s.framesApplied = frames;
    s.observer = std::move(observer);
}

}  // namespace Engine
