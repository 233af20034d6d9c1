/*
 * Supplies frame durations from either the steady system clock or a fixed step. The real clock's
 * two methods share `last`, the start of the current frame: NextFrameSeconds sets it and
 * WaitForFrame measures its deadline from it.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <thread>

namespace Engine {
namespace {
class RealClock final : public Clock {
public:
    float NextFrameSeconds() override {
        const auto now = std::chrono::steady_clock::now();
        if (!started) {
            started = true;
            last = now;
            return 1.0f / 60.0f;
        }
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        return seconds;
    }
    void WaitForFrame(float frameSeconds) override {
        // Before the first frame `last` holds no start time to count from.
        if (frameSeconds <= 0 || !started) return;
        // Work already done counts towards the frame: with a 16 ms budget and 10 ms spent, about 6
        // ms are slept.
        const auto deadline = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<float>(frameSeconds));
        std::this_thread::sleep_until(deadline);
    }
    bool IsVirtual() const override { return false; }

private:
    bool started = false;
    std::chrono::steady_clock::time_point last;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(float step) : frame(step) {}
    float NextFrameSeconds() override { return frame; }
    void WaitForFrame(float) override {}
    bool IsVirtual() const override { return true; }

private:
    float frame;
};
}  // namespace

std::unique_ptr<Clock> Clock::Real() { return std::make_unique<RealClock>(); }
std::unique_ptr<Clock> Clock::Virtual(float frameSeconds) { return std::make_unique<VirtualClock>(frameSeconds); }

}  // namespace Engine
