#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Where frame times come from. A window uses the real clock; headless runs use the virtual one, which
// hands out exactly one 1/60 s frame per call, so ten seconds of animation take milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns one frame).
    virtual float NextFrameSeconds() = 0;
    // Sleeps, in a real clock, until the frame that started at the previous call has lasted
    // `frameSeconds`; a virtual clock returns at once.
    virtual void WaitForFrame(float frameSeconds) = 0;
    virtual bool IsVirtual() const = 0;

    static std::unique_ptr<Clock> Real();
    static std::unique_ptr<Clock> Virtual(float frameSeconds = 1.0f / 60.0f);
};

}  // namespace Engine
