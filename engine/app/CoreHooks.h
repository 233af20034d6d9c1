#pragma once
#include "engine/app/EngineContext.h"

namespace Engine {

class FrameLoop;

// Hooks the engine core into a frame loop: input, behaviours, tasks, tweens and deferred destroys.
// Everything that needs no window; the application adds drawing, audio, physics and content polling.
void InstallCoreHooks(FrameLoop& loop);

}  // namespace Engine
