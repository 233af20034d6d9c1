#include "engine/input/Input.h"

namespace Engine {

void Input::Queue(const PointerEvent& event) { queue.push_back(event); }

void Input::BeginFrame() {
    wentDown = false;
    wentUp = false;
    std::vector<PointerEvent> events;
    events.swap(queue);
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (isDown) {
                    // A second finger: with multi-touch off it is ignored; with it on, the newest
                    // finger takes the primary pointer.
                    if (!multiTouch || e.finger == activeFinger) break;
                }
                activeFinger = e.finger;
                isDown = true;
                wentDown = true;
                pointerPosition = e.position;
                break;
            case PointerEvent::Kind::Move:
                if (!isDown || e.finger == activeFinger) pointerPosition = e.position;
                break;
            case PointerEvent::Kind::Up:
                if (!isDown || e.finger != activeFinger) break;
                isDown = false;
                wentUp = true;
                activeFinger = -1;
                pointerPosition = e.position;
                break;
        }
    }
}

void Input::ReleaseAll() {
    if (isDown) Queue({PointerEvent::Kind::Up, pointerPosition, activeFinger});
}

void Input::Reset() {
    queue.clear();
    pointerPosition = {};
    wentDown = wentUp = isDown = false;
    activeFinger = -1;
}

}  // namespace Engine
