#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/gfx/Graphics.h"
#include "engine/platform/ProcessInfo.h"

// Whole frames timed as --stats times them: the frame run, then its drawing waited for, so a figure
// is what the frame really cost; wall time and the main thread's CPU time of each frame are kept, for
// medians and means over every frame measured.
class FrameTiming {
public:
    template <class RunFrame>
    void Frame(RunFrame&& run) {
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = Engine::ProcessInfo::ThreadCpuSeconds();
        run();
        Engine::Graphics::WaitForGpu();
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count());
        cpu.push_back((Engine::ProcessInfo::ThreadCpuSeconds() - cpu0) * 1000.0);
    }

    // Another timing's frames counted in with these.
    void Add(const FrameTiming& other) {
        wall.insert(wall.end(), other.wall.begin(), other.wall.end());
        cpu.insert(cpu.end(), other.cpu.begin(), other.cpu.end());
    }

    std::size_t frames() const { return wall.size(); }
    double wallMedianMs() const { return Median(wall); }
    double wallMeanMs() const { return Mean(wall); }
    double cpuMedianMs() const { return Median(cpu); }
    double cpuMeanMs() const { return Mean(cpu); }

    // The frame figures beside the benchmark's own time (which also holds whatever the loop does
    // between frames).
    void Report(benchmark::State& state) const {
        state.counters["wallMedMs"] = wallMedianMs();
        state.counters["wallMeanMs"] = wallMeanMs();
        state.counters["cpuMedMs"] = cpuMedianMs();
        state.counters["cpuMeanMs"] = cpuMeanMs();
    }

private:
    static double Median(std::vector<double> values) {
        if (values.empty()) return 0;
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }
    static double Mean(const std::vector<double>& values) {
        double sum = 0;
        for (double v : values) sum += v;
        return values.empty() ? 0 : sum / static_cast<double>(values.size());
    }

    std::vector<double> wall, cpu;
};
