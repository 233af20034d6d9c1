#pragma once
#include "engine/base/Subsystem.h"

namespace Engine {

// Game time and real time of the current frame. Game ("scaled") time advances by the real frame time
// multiplied by the time scale, so time scale 0 freezes everything that runs on it; real ("unscaled")
// time always advances. In headless runs real time is the virtual clock's.
// What Time reads; the engine context owns it.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    bool inFixedTimeStep = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

class Time {
public:
    static float deltaTime() { return State().deltaTime; }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    static double time() { return State().time; }
    static double unscaledTime() { return State().unscaledTime; }
    static double realtimeSinceStartup() { return State().unscaledTime; }
    static float timeScale() { return State().timeScale; }
    static void SetTimeScale(float value) { State().timeScale = value < 0 ? 0 : value; }
    static float fixedDeltaTime() { return State().fixedDeltaTime; }
    static void SetFixedDeltaTime(float value) {
        if (value > 0) State().fixedDeltaTime = value;
    }
    static long long frameCount() { return State().frameCount; }
    static bool inFixedTimeStep() { return State().inFixedTimeStep; }
    // -1: as fast as the display allows (or vsync); otherwise frames per second in a window.
    static int targetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
    static int vSyncCount() { return State().vSyncCount; }
    static void SetVSyncCount(int count) { State().vSyncCount = count; }
    // The largest frame time game code ever sees: a stall (a breakpoint, a dragged window) must not
    // shoot every animation to its end.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // Called by the frame loop only.
    static void BeginFrame(float realFrameSeconds);
    static void SetFixedStep(bool inside) { State().inFixedTimeStep = inside; }
    static void Reset();

    static SubsystemEntry Subsystem() { return SubsystemSlot<TimeState>::Entry("time"); }

private:
    static TimeState& State() { return SubsystemSlot<TimeState>::Get(); }
};

}  // namespace Engine
