/*
 * Measures each frame between BeginFrame and EndFrame and adds it to up to three totals: the run,
 * the current second and the active section. EndFrame depends on the BeginFrame before it for the
 * start times and the zeroed draw counters that Count reads. Durations go into fixed-width bins,
 * so percentiles come out as bin middles, while the mean and the CPU maximum are kept exactly.
 * Fill turns one set of totals into figures for the live copy, the summary and the JSON sections
 * alike.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/ProcessInfo.h"

namespace Engine {

namespace {

// 10 microsecond bins up to half a second; slower frames share the last bin. 200 KB a histogram,
// whatever the length of the run.
constexpr double BIN_MS = 0.01;
constexpr std::size_t BIN_COUNT = 50000;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Section names are ours, but a quote or a backslash must not break the file.
std::string JsonEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped. The cast matters where char is signed: the bytes of a
        // UTF-8 letter would be negative there, pass for control characters and vanish.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out;
}

}  // namespace

// A 2.037 ms frame lands in bin 203 of a 0.01 ms histogram and is later reported as 2.035. binMs
// and binCount must be set before the first call, which allocates the bins.
void FrameStats::Histogram::Add(double ms) {
    if (bins.empty()) bins.assign(binCount, 0);
    // Held at zero here and at the last bin below: a negative double has no valid conversion to
    // size_t, and a 700 ms frame would index far past the run's 50000 bins.
    const double bin = std::floor(std::max(0.0, ms) / binMs);
    ++bins[std::min(binCount - 1, static_cast<std::size_t>(bin))];
    ++count;
}

double FrameStats::Histogram::Percentile(double p) const {
    if (count == 0) return 0;
    // The nearest-rank sample, reported at the middle of its bin.
    const long long rank = std::max(1LL, static_cast<long long>(std::ceil(p * static_cast<double>(count))));
    long long seen = 0;
    // Of 4 samples, p = 0.95 asks for rank ceil(3.8) = 4, the slowest. The lower limit of 1 keeps
    // p = 0 from stopping at an empty first bin.
    for (std::size_t i = 0; i < bins.size(); ++i) {
        seen += bins[i];
        if (seen >= rank) return (static_cast<double>(i) + 0.5) * binMs;
    }
    return (static_cast<double>(bins.size()) - 0.5) * binMs;
}

FrameStats::FrameStats() {
    for (Histogram* h : {&run.wall, &run.cpu, &second.wall, &second.cpu}) {
        h->binMs = BIN_MS;
        h->binCount = BIN_COUNT;
    }
}

void FrameStats::SetSection(const std::string& name) {
    if (name == currentSection) return;
    currentSection = name;
    // Coming back to an earlier name resumes its totals, but this counter starts again from zero.
    sectionFrameCount = 0;
    activeSection = nullptr;
    if (name.empty()) return;
    for (Section& s : sections)
        if (s.name == name) activeSection = &s;
    if (!activeSection) {
        // Reserved up front so the pointer stays valid; a run names a few dozen screens at most.
        if (sections.capacity() == 0) sections.reserve(64);
        if (sections.size() == sections.capacity()) {
            // currentSection keeps the refused name, so asking for it again returns at the top
            // without a second warning, and sectionFrames still counts.
            Log::Warning("frame statistics: too many sections; '" + name + "' counts only towards the run");
            return;
        }
        sections.push_back({name, {}});
        activeSection = &sections.back();
        // A section's frames are fewer: 50 microsecond bins up to a quarter of a second, 20 KB each.
        for (Histogram* h : {&activeSection->totals.wall, &activeSection->totals.cpu}) {
            h->binMs = 0.05;
            h->binCount = 5000;
        }
    }
}

// The draw counters are read here but not cleared, so EndFrame can add one frame to several
// totals. An undrawn frame adds its times and its place in the span but no draw figures, which
// Fill divides by framesDrawn alone.
void FrameStats::Count(Totals& t, bool drawn, double realSeconds, double wallMs, double cpuMs) {
    const Draw::DrawCounters counters = Draw::Counters();
    if (t.firstSeconds < 0) t.firstSeconds = realSeconds;
    t.lastSeconds = realSeconds;
    ++t.frames;
    t.wallSumMs += wallMs;
    t.wall.Add(wallMs);
    t.cpu.Add(cpuMs);
    t.cpuMaxMs = std::max(t.cpuMaxMs, cpuMs);
    if (!drawn) return;
    ++t.framesDrawn;
    t.drawCalls += counters.drawCalls;
    t.textureSwitches += counters.textureSwitches;
    t.pixelsFilled += static_cast<double>(counters.pixelsFilled);
    t.maxDrawCalls = std::max(t.maxDrawCalls, counters.drawCalls);
}

void FrameStats::BeginFrame() {
    Draw::ResetCounters();
    wallStart = WallSeconds();
    // This clock belongs to the calling thread, so EndFrame must run on the same one.
    cpuStart = ProcessInfo::ThreadCpuSeconds();
}

void FrameStats::EndFrame(bool drawn, double realSeconds) {
    // Both clocks are read before the bookkeeping, which therefore does not count towards the
    // frame.
    const double wallMs = (WallSeconds() - wallStart) * 1000.0;
    const double cpuMs = (ProcessInfo::ThreadCpuSeconds() - cpuStart) * 1000.0;
    const Draw::DrawCounters counters = Draw::Counters();
    peakTextureBytes = std::max(peakTextureBytes, Texture::ResidentBytes());
    if (drawn && counters.pictureCalls > 0 && firstPictureFrame == 0) {
        firstPictureFrame = run.frames + 1;
        firstPictureAt = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    Count(run, drawn, realSeconds, wallMs, cpuMs);
    Count(second, drawn, realSeconds, wallMs, cpuMs);
    if (activeSection) Count(activeSection->totals, drawn, realSeconds, wallMs, cpuMs);
    if (!currentSection.empty()) ++sectionFrameCount;
    // The tolerance lets sixty steps of 1/60 s close the second even when their rounded sum falls
    // just short of 1.
    if (second.lastSeconds - second.firstSeconds >= 1.0 - 1e-6) {
        Fill(second, live);
        // The histograms keep their storage: the next second allocates nothing.
        Totals next;
        // A new Totals has firstSeconds at -1, which marks it as empty for Count. The swapped bins
        // still hold the old second's counts, so they are zeroed before the move hands them back.
        next.wall.binMs = next.cpu.binMs = BIN_MS;
        next.wall.binCount = next.cpu.binCount = BIN_COUNT;
        next.wall.bins.swap(second.wall.bins);
        next.cpu.bins.swap(second.cpu.bins);
        std::fill(next.wall.bins.begin(), next.wall.bins.end(), 0);
        std::fill(next.cpu.bins.begin(), next.cpu.bins.end(), 0);
        second = std::move(next);
    }
    if (realSeconds + 1e-6 >= nextSample) {
        samples.push_back(
            {realSeconds, ProcessInfo::PeakResidentBytes(), ProcessInfo::ResidentBytes(), Texture::ResidentBytes()});
        // Stepped from the planned time, not from this frame's, so a late sample does not push
        // back the next: one at 10.01 s is followed by 20, not 20.01.
        nextSample += MEMORY_SAMPLE_SECONDS;
    }
}

// Not every figure belongs to the totals passed in: the texture peak and the first picture are the
// run's, and the resident textures are those at the moment of the call.
void FrameStats::Fill(const Totals& t, FrameFigures& out) const {
    out.frames = t.frames;
    out.framesDrawn = t.framesDrawn;
    // 61 frames at steps of 1/60 s span 1 s and give (61 - 1) / 1 = 60 fps; a lone frame has no
    // span and gives 0.
    const double span = t.lastSeconds - t.firstSeconds;
    // Frames between the first and the last: the first frame's own length is not in the span.
    out.fps = span > 0 ? static_cast<double>(t.frames - 1) / span : 0;
    out.wallMedianMs = t.wall.Percentile(0.5);
    out.wallMeanMs = t.frames ? t.wallSumMs / static_cast<double>(t.frames) : 0;
    out.wallP95Ms = t.wall.Percentile(0.95);
    out.cpuMedianMs = t.cpu.Percentile(0.5);
    out.cpuP95Ms = t.cpu.Percentile(0.95);
    out.cpuP99Ms = t.cpu.Percentile(0.99);
    out.cpuMaxMs = t.cpuMaxMs;
    // With nothing drawn the sums are 0, and dividing by 1 gives 0 rather than NaN.
    const double drawn = static_cast<double>(std::max(1LL, t.framesDrawn));
    out.drawCallsPerFrame = static_cast<double>(t.drawCalls) / drawn;
    out.textureSwitchesPerFrame = static_cast<double>(t.textureSwitches) / drawn;
    out.pixelsFilledPerFrame = t.pixelsFilled / drawn;
    out.maxDrawCalls = t.maxDrawCalls;
    out.texturesResident = Texture::ResidentCount();
    out.textureBytes = Texture::ResidentBytes();
    out.peakTextureBytes = peakTextureBytes;
    out.peakRssBytes = ProcessInfo::PeakResidentBytes();
    out.firstPictureFrame = firstPictureFrame;
    out.firstPictureAtUnixSeconds = firstPictureAt;
}

FrameFigures FrameStats::Summary() const {
    FrameFigures out;
    Fill(run, out);
    return out;
}

std::string FrameStats::ToJson() const {
    const FrameFigures f = Summary();
    std::string json = "{\n";
    json += "  \"frames\": " + std::to_string(f.frames) + ",\n";
    json += "  \"framesDrawn\": " + std::to_string(f.framesDrawn) + ",\n";
    json += "  \"fps\": " + Number(f.fps) + ",\n";
    json += "  \"wallMs\": {\"median\": " + Number(f.wallMedianMs) + ", \"p95\": " + Number(f.wallP95Ms) + "},\n";
    json += "  \"cpuMs\": {\"median\": " + Number(f.cpuMedianMs) + ", \"p95\": " + Number(f.cpuP95Ms) +
            ", \"p99\": " + Number(f.cpuP99Ms) + ", \"max\": " + Number(f.cpuMaxMs) + "},\n";
    json += "  \"drawCalls\": {\"perFrame\": " + Number(f.drawCallsPerFrame) +
            ", \"max\": " + std::to_string(f.maxDrawCalls) + "},\n";
    json += "  \"textureSwitchesPerFrame\": " + Number(f.textureSwitchesPerFrame) + ",\n";
    json += "  \"pixelsFilledPerFrame\": " + Number(f.pixelsFilledPerFrame) + ",\n";
    json += "  \"textures\": {\"resident\": " + std::to_string(f.texturesResident) +
            ", \"bytes\": " + std::to_string(f.textureBytes) +
            ", \"peakBytes\": " + std::to_string(f.peakTextureBytes) + "},\n";
    json += "  \"peakRssBytes\": " + std::to_string(f.peakRssBytes) + ",\n";
    char firstPicture[96];
    std::snprintf(firstPicture, sizeof firstPicture, "{\"frame\": %lld, \"atUnixSeconds\": %.6f}", f.firstPictureFrame,
                  f.firstPictureAtUnixSeconds);
    json += std::string("  \"firstPicture\": ") + firstPicture + ",\n";
    json += "  \"memory\": [";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const MemorySample& m = samples[i];
        json += std::string(i ? ",\n    " : "\n    ") + "{\"seconds\": " + Number(m.seconds) +
                ", \"peakRssBytes\": " + std::to_string(m.peakRssBytes) +
                ", \"rssBytes\": " + std::to_string(m.rssBytes) +
                ", \"textureBytes\": " + std::to_string(m.textureBytes) + "}";
    }
    json += samples.empty() ? "],\n" : "\n  ],\n";
    json += "  \"sections\": [";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The entry leaves out fps: a section's span runs from its first frame to its last and
        // takes in time spent in other sections between.
        FrameFigures s;
        Fill(sections[i].totals, s);
        json += std::string(i ? ",\n    " : "\n    ") + "{\"name\": \"" + JsonEscaped(sections[i].name) +
                "\", \"frames\": " + std::to_string(s.frames) + ", \"framesDrawn\": " + std::to_string(s.framesDrawn) +
                ", \"wallMs\": {\"median\": " + Number(s.wallMedianMs) + ", \"p95\": " + Number(s.wallP95Ms) +
                ", \"mean\": " + Number(s.wallMeanMs) + "}, \"cpuMs\": {\"median\": " + Number(s.cpuMedianMs) +
                ", \"p95\": " + Number(s.cpuP95Ms) + ", \"p99\": " + Number(s.cpuP99Ms) + ", \"max\": " + Number(s.cpuMaxMs) +
                "}, \"drawCallsPerFrame\": " + Number(s.drawCallsPerFrame) +
                ", \"pixelsFilledPerFrame\": " + Number(s.pixelsFilledPerFrame) + "}";
    }
    json += sections.empty() ? "]\n" : "\n  ]\n";
    json += "}\n";
    return json;
}

bool FrameStats::WriteJson(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open skips building the text and ends in the same error below as a failed write.
    if (out) out << ToJson();
    if (!out) {
        Log::Error("frame statistics could not be written to " + path);
        return false;
    }
    return true;
}

}  // namespace Engine
