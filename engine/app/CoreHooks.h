#pragma once

namespace Engine {

class FrameLoop;

// Hooks the engine core into a frame loop: input, behaviours, tasks, tweens and deferred destroys.
// Everything that needs no window; the application adds drawing, audio, physics and content polling.
void InstallCoreHooks(FrameLoop& loop);

// Returns the engine to a blank state: no objects, tasks or tweens, time and input reset.
void ResetEngineState();

}  // namespace Engine
