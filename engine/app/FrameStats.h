#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Figures over a stretch of frames. Times are milliseconds; the per-frame counts are over the frames
// that were drawn (a headless run skips the frames nobody reads).
struct FrameFigures {
    long long frames = 0;
    long long framesDrawn = 0;
    double fps = 0;  // frames per real second (the virtual clock's seconds in a headless run)
    double wallMedianMs = 0, wallP95Ms = 0;
    double wallMeanMs = 0;                 // a screen whose moments differ (two costs, half the frames each) has an
                                           // unsteady median; the mean weighs every frame
    double cpuMedianMs = 0, cpuP95Ms = 0;  // the main thread's CPU time
    double cpuP99Ms = 0, cpuMaxMs = 0;     // a hitch (a spawn, a load) shows here, not in the median
    double drawCallsPerFrame = 0;
    double textureSwitchesPerFrame = 0;
    double pixelsFilledPerFrame = 0;
    int maxDrawCalls = 0;
    int texturesResident = 0;
    std::int64_t textureBytes = 0;
    std::int64_t peakTextureBytes = 0;
    std::int64_t peakRssBytes = -1;  // -1: the system does not say
    // The first frame that drew a picture: its number (from 1) and the wall-clock time it ended, to
    // hold against the launch time. 0 while none has.
    long long firstPictureFrame = 0;
    double firstPictureAtUnixSeconds = 0;
};

// Peak memory as it stood at a point of the run.
struct MemorySample {
    double seconds = 0;  // real time since the first frame
    std::int64_t peakRssBytes = -1;
    std::int64_t rssBytes = -1;
    std::int64_t textureBytes = 0;
};

// The game's own frame statistics: what every benchmark and the FPS overlay read. A frame is timed
// from the start of its Events phase to the end of its Destroy phase (the wait for the frame cap is
// not part of it); with the GPU wait inside the Render phase (Graphics::SetFinishEveryFrame) the
// time includes the drawing. Memory stays flat however long the run: times go into fixed histograms.
class FrameStats {
public:
    // Peak memory is sampled this often (real seconds), so a run shows how it grew.
    static constexpr double MEMORY_SAMPLE_SECONDS = 10.0;

    FrameStats();
    void BeginFrame();
    // `drawn`: whether the frame reached the GPU; `realSeconds`: real time since start-up.
    void EndFrame(bool drawn, double realSeconds);

    // The whole run so far.
    FrameFigures Summary() const;
    // The last completed second, refreshed once a second; the run so far until a second is complete.
    FrameFigures Live() const { return live.frames ? live : Summary(); }
    const std::vector<MemorySample>& memory() const { return samples; }

    // The frames that follow count towards `name` as well as the whole run (a screen or a station, so
    // each can be held against bare drawing of its own pictures); empty ends the current section.
    // Storage grows with the number of names, not with the length of the run.
    void SetSection(const std::string& name);
    const std::string& section() const { return currentSection; }
    // How many frames the current section has had so far.
    long long sectionFrames() const { return sectionFrameCount; }

    // The summary as JSON (format in docs/architecture.md); false with one logged line naming the file.
    bool WriteJson(const std::string& path) const;
    std::string ToJson() const;

private:
    struct Histogram {
        double binMs = 0.01;
        std::size_t binCount = 50000;
        std::vector<std::uint32_t> bins;
        long long count = 0;
        void Add(double ms);
        double Percentile(double p) const;
    };
    struct Totals {
        long long frames = 0, framesDrawn = 0;
        long long drawCalls = 0, textureSwitches = 0;
        double pixelsFilled = 0;
        int maxDrawCalls = 0;
        double firstSeconds = -1, lastSeconds = 0;
        double wallSumMs = 0;
        double cpuMaxMs = 0;
        Histogram wall, cpu;
    };
    void Fill(const Totals& totals, FrameFigures& out) const;
    static void Count(Totals& t, bool drawn, double realSeconds, double wallMs, double cpuMs);
    struct Section {
        std::string name;
        Totals totals;
    };

    Totals run;
    Totals second;
    FrameFigures live;
    std::vector<MemorySample> samples;
    std::vector<Section> sections;
    std::string currentSection;
    Section* activeSection = nullptr;
    long long sectionFrameCount = 0;
    double nextSample = MEMORY_SAMPLE_SECONDS;
    double wallStart = 0, cpuStart = 0;
    std::int64_t peakTextureBytes = 0;
    long long firstPictureFrame = 0;
    double firstPictureAt = 0;
};

}  // namespace Engine
