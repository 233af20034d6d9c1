#pragma once

namespace Engine {

// Game time and real time of the current frame. Game ("scaled") time advances by the real frame time
// multiplied by the time scale, so time scale 0 freezes everything that runs on it; real ("unscaled")
// time always advances. In headless runs real time is the virtual clock's.
class Time {
public:
    static float deltaTime() { return scaledDelta; }
    static float unscaledDeltaTime() { return realDelta; }
    static double time() { return scaledTime; }
    static double unscaledTime() { return realTime; }
    static double realtimeSinceStartup() { return realTime; }
    static float timeScale() { return scale; }
    static void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
    static float fixedDeltaTime() { return fixedDelta; }
    static void SetFixedDeltaTime(float value) { fixedDelta = value > 0 ? value : fixedDelta; }
    static long long frameCount() { return frames; }
    static bool inFixedTimeStep() { return inFixedStep; }
    // -1: as fast as the display allows (or vsync); otherwise frames per second in a window.
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int fps) { targetRate = fps; }
    static int vSyncCount() { return vSync; }
    static void SetVSyncCount(int count) { vSync = count; }
    // The largest frame time game code ever sees: a stall (a breakpoint, a dragged window) must not
    // shoot every animation to its end.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // Called by the frame loop only.
    static void BeginFrame(float realFrameSeconds);
    static void SetFixedStep(bool inside) { inFixedStep = inside; }
    static void Reset();

private:
    static inline float scaledDelta = 0;
    static inline float realDelta = 0;
    static inline double scaledTime = 0;
    static inline double realTime = 0;
    static inline float scale = 1;
    static inline float fixedDelta = 0.02f;
    static inline long long frames = 0;
    static inline bool inFixedStep = false;
    static inline int targetRate = -1;
    static inline int vSync = 1;
};

}  // namespace Engine
