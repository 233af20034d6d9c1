/*
 * Builds a finger's plan as a queue of steps and plays it back one frame per Step call. The
 * building calls append steps and track in last where the plan will leave the finger, while Step
 * tracks in current where it has got to. A step's events go out on its first frame, and its
 * remaining frames simply hold.
 */
#include "tools/bot/Gesture.h"

namespace Bot {
using Engine::PointerEvent;

Gesture::StepPart& Gesture::Add(int frames) {
    steps.push_back({});
    steps.back().frames = frames < 1 ? 1 : frames;
    return steps.back();
}

Gesture& Gesture::Press(Engine::Vec2 pixels) {
    last = pixels;
    Add().events = {{PointerEvent::Kind::Move, pixels, 0}, {PointerEvent::Kind::Down, pixels, 0}};
    return *this;
}

Gesture& Gesture::MoveTo(Engine::Vec2 pixels, int frames) {
    const Engine::Vec2 from = last;
    const int n = frames < 1 ? 1 : frames;
    // Starts at 1 because the finger is already at from; with four frames the points lie at 0.25,
    // 0.5, 0.75 and 1 of the way.
    for (int i = 1; i <= n; ++i)
        Add().events = {{PointerEvent::Kind::Move, Engine::Lerp(from, pixels, static_cast<float>(i) / n), 0}};
    last = pixels;
    return *this;
}

Gesture& Gesture::Release() {
    Add().events = {{PointerEvent::Kind::Up, last, 0}};
    return *this;
}

Gesture& Gesture::Tap(Engine::Vec2 pixels) {
    Press(pixels);
    return Release();
}

Gesture& Gesture::Wait(int frames) {
    Add(frames);
    return *this;
}

Gesture& Gesture::WaitUntil(std::function<bool()> done, int maxFrames) {
    Add(maxFrames).until = std::move(done);
    return *this;
}

Gesture& Gesture::StopWhen(std::function<bool()> done) {
    stopWhen = std::move(done);
    return *this;
}

bool Gesture::Step() {
    if (stopWhen && !steps.empty() && stopWhen()) {
        steps.clear();
        if (fingerDown) {
            // Lifts at current, not last, since the plan is cut short before its end point may be
            // reached.
            Engine::Input::Queue({PointerEvent::Kind::Up, current, 0});
            fingerDown = false;
            return true;
        }
        return false;
    }
    while (!steps.empty()) {
        StepPart& part = steps.front();
        // A condition already met costs no frame: the loop goes straight on to the next step.
        if (part.until && part.until()) {
            steps.pop_front();
            continue;
        }
        for (const PointerEvent& e : part.events) {
            Engine::Input::Queue(e);
            current = e.position;
            if (e.kind == PointerEvent::Kind::Down) fingerDown = true;
            if (e.kind == PointerEvent::Kind::Up) fingerDown = false;
        }
        part.events.clear();
        if (--part.frames <= 0) steps.pop_front();
        return true;
    }
    return false;
}

}  // namespace Bot
