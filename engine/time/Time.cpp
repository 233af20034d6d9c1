#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(float realFrameSeconds) {
    realDelta = std::clamp(realFrameSeconds, 0.0f, MAXIMUM_DELTA_TIME);
    scaledDelta = realDelta * scale;
    realTime += realDelta;
    scaledTime += scaledDelta;
    ++frames;
}

void Time::Reset() {
    scaledDelta = realDelta = 0;
    scaledTime = realTime = 0;
    scale = 1;
    fixedDelta = 0.02f;
    frames = 0;
    inFixedStep = false;
    targetRate = -1;
    vSync = 1;
}

}  // namespace Engine
