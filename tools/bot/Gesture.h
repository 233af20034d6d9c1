#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Input.h"

namespace Bot {

// What a finger does over the next frames, written down before it starts: presses, moves, holds and
// pauses, in window pixels. Each frame the autoplayer queues that frame's events through the same
// queue the window uses, so the game cannot tell the autoplayer from a person.
class Gesture {
public:
    Gesture& Press(Engine::Vec2 pixels);
    // Moves there in `frames` even steps (finger down or up).
    Gesture& MoveTo(Engine::Vec2 pixels, int frames = 1);
    Gesture& Release();
    // Press, one frame held, release: a tap.
    Gesture& Tap(Engine::Vec2 pixels);
    Gesture& Wait(int frames);
    // Stays as it is (held, when pressed) until `done` holds, at most `maxFrames`.
    Gesture& WaitUntil(std::function<bool()> done, int maxFrames);

    // Ends the gesture as soon as `done` holds, lifting the finger if it is down (a rub that stops
    // when the polish is on).
    Gesture& StopWhen(std::function<bool()> done);

    // Queues this frame's events; false once nothing is left.
    bool Step();
    bool finished() const { return steps.empty(); }
    bool pressed() const { return fingerDown; }

private:
    struct StepPart {
        std::vector<Engine::PointerEvent> events;
        int frames = 1;
        std::function<bool()> until;
    };
    StepPart& Add(int frames = 1);

    std::deque<StepPart> steps;
    std::function<bool()> stopWhen;
    Engine::Vec2 last;     // where the plan leaves the finger
    Engine::Vec2 current;  // where the finger is now
    bool fingerDown = false;
};

}  // namespace Bot
