/*
 * Computes a frame's times: real time is clamped to the limit, then scaled, and each result is
 * added to its running total.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(float realFrameSeconds) {
    TimeState& s = State();
    s.unscaledDeltaTime = std::clamp(realFrameSeconds, 0.0f, MAXIMUM_DELTA_TIME);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::Reset() { State() = TimeState{}; }

}  // namespace Engine
