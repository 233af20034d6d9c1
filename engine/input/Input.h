#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Subsystem.h"

namespace Engine {

// The primary pointer, fed by the mouse and by touches. Positions are in window pixels with the
// origin at the bottom left, y up. "Went down" and "went up" hold for exactly the frame in which
// the change was applied; a press and release inside one frame reports both.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position;
    int finger = 0;  // 0 for the mouse; touches count from 1
};

// What Input reads; the engine context owns it.
struct InputState {
    std::vector<PointerEvent> queue;
    Vec2 mousePosition;
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
    bool multiTouchEnabled = false;
    int activeFinger = -1;
    std::uint64_t framesApplied = 0;
    std::function<void(std::uint64_t, const PointerEvent&)> observer;
};

class Input {
public:
    // Queued by the platform (or a test script) and applied at the start of the next frame.
    static void Queue(const PointerEvent& event);
    // Frame phase: applies queued events.
    static void BeginFrame();

    static Vec2 mousePosition() { return State().mousePosition; }
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && State().wentDown; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && State().wentUp; }
    static bool GetMouseButton(int button = 0) { return button == 0 && State().held; }
    static int touchCount() { return State().held ? 1 : 0; }

    // How many frames have applied their input: the index the next BeginFrame gives its events,
    // which is how a recording names the frame an event belongs to.
    static std::uint64_t framesApplied() { return State().framesApplied; }
    // Sees every event as its frame applies it, whoever queued it (a recorder); null for none.
    static void SetObserver(std::function<void(std::uint64_t frame, const PointerEvent&)> observer) {
        State().observer = std::move(observer);
    }

    // With multi-touch off (the game's setting) only the first finger drives the pointer and the
    // others are ignored until it lifts.
    static bool multiTouchEnabled() { return State().multiTouchEnabled; }
    static void SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

    // Drops all state (tests, focus loss: a lifted window must not leave a finger held).
    static void Reset();
    static void ReleaseAll();

    static SubsystemEntry Subsystem() { return SubsystemSlot<InputState>::Entry("input"); }

private:
    static InputState& State() { return SubsystemSlot<InputState>::Get(); }
};

}  // namespace Engine
