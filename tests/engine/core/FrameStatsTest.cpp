#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/FrameStats.h"
#include "engine/platform/ProcessInfo.h"

using namespace Engine;

namespace {

void Frames(FrameStats& stats, int count, double& clock) {
    for (int i = 0; i < count; ++i) {
        stats.BeginFrame();
        clock += 1.0 / 60.0;
        stats.EndFrame(true, clock);
    }
}

}  // namespace

// Each screen's frames are held against bare drawing of that screen's pictures, so a section must
// count exactly its own frames, however often the game comes back to it.
TEST(FrameStatsSections, EachNameCountsItsOwnFramesAcrossVisits) {
    FrameStats stats;
    double clock = 0;
    Frames(stats, 3, clock);  // before any name: the run only
    stats.SetSection("home");
    Frames(stats, 5, clock);
    EXPECT_EQ(stats.sectionFrames(), 5);
    stats.SetSection("drill");
    Frames(stats, 7, clock);
    stats.SetSection("home");
    EXPECT_EQ(stats.sectionFrames(), 0);  // a new visit starts its own count
    Frames(stats, 2, clock);
    stats.SetSection("");
    Frames(stats, 4, clock);

    const nlohmann::json json = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(json["frames"], 21);
    ASSERT_EQ(json["sections"].size(), 2u);
    EXPECT_EQ(json["sections"][0]["name"], "home");
    EXPECT_EQ(json["sections"][0]["frames"], 7);
    EXPECT_EQ(json["sections"][1]["name"], "drill");
    EXPECT_EQ(json["sections"][1]["frames"], 7);
    EXPECT_EQ(json["sections"][1]["framesDrawn"], 7);
}

TEST(FrameStatsSections, ANameWithQuotesStillMakesValidJson) {
    FrameStats stats;
    double clock = 0;
    stats.SetSection("the \"big\" \\ screen");
    Frames(stats, 1, clock);
    const nlohmann::json json = nlohmann::json::parse(stats.ToJson(), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ(json["sections"][0]["name"], "the \"big\" \\ screen");
}

// One costly frame among many cheap ones (a customer's objects built at once) must show in its own
// section's maximum, not disappear under the median, and must not leak into another section's.
TEST(FrameStatsSections, AHitchShowsInItsSectionsMaximumOnly) {
    FrameStats stats;
    double clock = 0;
    stats.SetSection("home");
    Frames(stats, 100, clock);
    stats.SetSection("gameplay");
    Frames(stats, 99, clock);
    stats.BeginFrame();
    const double start = ProcessInfo::ThreadCpuSeconds();
    while (ProcessInfo::ThreadCpuSeconds() - start < 0.005) {
    }
    clock += 1.0 / 60.0;
    stats.EndFrame(true, clock);

    const nlohmann::json json = nlohmann::json::parse(stats.ToJson());
    const nlohmann::json& home = json["sections"][0]["cpuMs"];
    const nlohmann::json& gameplay = json["sections"][1]["cpuMs"];
    EXPECT_GE(gameplay["max"].get<double>(), 5.0);
    EXPECT_LT(gameplay["median"].get<double>(), 1.0);
    EXPECT_GE(gameplay["max"].get<double>(), gameplay["p99"].get<double>());
    EXPECT_LT(home["max"].get<double>(), 5.0);
    EXPECT_GE(json["cpuMs"]["max"].get<double>(), 5.0) << "the run's figures see it too";
}
