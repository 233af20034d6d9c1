#pragma once
#include <functional>

#include "engine/app/CoreHooks.h"
#include "engine/base/Math.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

namespace Testing {

// The engine core on a virtual clock, without a window: one call, one 1/60 s frame.
class CoreHarness {
public:
    CoreHarness() : loop(Engine::Clock::Virtual()) {
        Engine::ResetEngineState();
        Engine::InstallCoreHooks(loop);
    }
    ~CoreHarness() { Engine::ResetEngineState(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.RunFrame();
    }
    // Steps until the predicate holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            loop.RunFrame();
        }
        return predicate();
    }
    Engine::FrameLoop loop;
};

}  // namespace Testing
