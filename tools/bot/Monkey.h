#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/input/Input.h"

namespace Bot {

// A child with the phone: random taps, double taps, holds, drags and two-finger gestures anywhere
// on the screen, during transitions and advertisements alike, drawn from its own seeded generator
// so a run can be repeated. The autoplayer lets it loose before it plays, to show that whatever
// the monkey leaves behind, the day can still be finished.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed);
    // Queues this frame's events, planning the next gesture when the last one is done.
    void Step();
    // Lifts every finger the current gesture holds down and forgets the rest of it.
    void Stop();
    int gestures() const { return planned; }

private:
    using Frame = std::vector<Engine::PointerEvent>;
    void Plan();
    Engine::Vec2 AnyPoint();
    int Between(int low, int high);

    std::mt19937_64 random;
    std::deque<Frame> frames;
    std::vector<Engine::PointerEvent> held;  // fingers down now, where they are
    int planned = 0;
};

}  // namespace Bot
