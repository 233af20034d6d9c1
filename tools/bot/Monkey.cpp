/*
 * Produces random touch input, one frame per Step. Plan writes a whole gesture into `frames`,
 * followed by empty frames as a pause, and Step queues the front frame and notes in `held` which
 * fingers are down. Stop uses that note to lift them, even in the middle of a gesture. All draws
 * come from the one generator, so changing their number or order changes everything a given seed
 * produces afterwards.
 */
#include "tools/bot/Monkey.h"

#include <algorithm>

#include "engine/base/Screen.h"

namespace Bot {
using Engine::PointerEvent;
using Kind = PointerEvent::Kind;

Monkey::Monkey(std::uint64_t seed) : random(seed) {}

// Both ends are included, and `low` must not be above `high`.
int Monkey::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

Engine::Vec2 Monkey::AnyPoint() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    return {unit(random) * static_cast<float>(Engine::Screen::width),
            unit(random) * static_cast<float>(Engine::Screen::height)};
}

// Touch fingers count from 1; the monkey uses two.
void Monkey::Plan() {
    ++planned;
    const Engine::Vec2 at = AnyPoint();
    auto touch = [](Kind kind, Engine::Vec2 p, int finger) { return PointerEvent{kind, p, finger}; };
    switch (Between(0, 4)) {
        case 0:  // tap
            frames.push_back({touch(Kind::Down, at, 1)});
            frames.push_back({touch(Kind::Up, at, 1)});
            break;
        case 1:  // double tap
            for (int i = 0; i < 2; ++i) {
                frames.push_back({touch(Kind::Down, at, 1)});
                frames.push_back({touch(Kind::Up, at, 1)});
                // The empty frame keeps the first lift and the second press apart.
                frames.push_back({});
            }
            break;
        case 2: {  // hold
            frames.push_back({touch(Kind::Down, at, 1)});
            // Empty frames send no event, so the finger simply stays down for 10 to 120 frames.
            for (int i = Between(10, 120); i > 0; --i) frames.push_back({});
            frames.push_back({touch(Kind::Up, at, 1)});
            break;
        }
        case 3: {  // drag
            const Engine::Vec2 to = AnyPoint();
            const int steps = Between(3, 40);
            frames.push_back({touch(Kind::Down, at, 1)});
            // Starts at 1 because Down already stands at the start. With 4 steps the moves fall at
            // 0.25, 0.5, 0.75 and 1, so the last one is exactly where Up follows.
            for (int i = 1; i <= steps; ++i)
                frames.push_back({touch(Kind::Move, Engine::Lerp(at, to, static_cast<float>(i) / steps), 1)});
            frames.push_back({touch(Kind::Up, to, 1)});
            break;
        }
        default: {  // two fingers: down one after the other, both moving, up in either order
            const Engine::Vec2 second = AnyPoint(), to1 = AnyPoint(), to2 = AnyPoint();
            const int steps = Between(2, 30);
            frames.push_back({touch(Kind::Down, at, 1)});
            frames.push_back({touch(Kind::Down, second, 2)});
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / steps;
                frames.push_back({touch(Kind::Move, Engine::Lerp(at, to1, t), 1),
                                  touch(Kind::Move, Engine::Lerp(second, to2, t), 2)});
            }
            // Both fingers lift in the same frame; only the order of the two events differs.
            if (Between(0, 1) == 0)
                frames.push_back({touch(Kind::Up, to1, 1), touch(Kind::Up, to2, 2)});
            else
                frames.push_back({touch(Kind::Up, to2, 2), touch(Kind::Up, to1, 1)});
            break;
        }
    }
    // A pause between gestures, sometimes none at all.
    for (int i = Between(0, 20); i > 0; --i) frames.push_back({});
}

void Monkey::Step() {
    // Each gesture has at least two frames, so `front` is valid after planning.
    if (frames.empty()) Plan();
    for (const PointerEvent& event : frames.front()) {
        Engine::Input::Queue(event);
        auto same = [&event](const PointerEvent& h) { return h.finger == event.finger; };
        // Replacing the finger's old entry keeps one per finger, at its latest position; an Up
        // leaves none.
        std::erase_if(held, same);
        if (event.kind != Kind::Up) held.push_back(event);
    }
    frames.pop_front();
}

// Lifts each finger where it was last seen. The next Step then plans a new gesture, with the
// generator carrying on from where it was.
void Monkey::Stop() {
    for (const PointerEvent& finger : held) Engine::Input::Queue({Kind::Up, finger.position, finger.finger});
    held.clear();
    frames.clear();
}

}  // namespace Bot
