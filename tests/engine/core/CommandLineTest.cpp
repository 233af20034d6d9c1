/*
 * Feeds argument lists straight to ParseCommandLine and checks both of its outputs: the returned
 * result with its error text and request flags, and the AppOptions it fills by reference. The
 * tests cover accepted flags, refused input, how --monkey combines with --autoplay, and the size,
 * version and help handling. Each parse writes into a newly constructed AppOptions, so a value
 * left by one parse cannot satisfy a check on another.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

using namespace Engine;

TEST(CommandLine, AcceptsEveryFlag) {
    AppOptions o;
    auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--settings", "s.json", "--seed", "42",
                               "--quit-after", "1.5", "--capture", "out.png", "--stats", "stats.json", "--autoplay",
                               "3", "--screenshot-dir", "shots", "--record", "run.jsonl"},
                              o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.seed.value(), 42u);
    EXPECT_DOUBLE_EQ(o.quitAfterSeconds, 1.5);
    EXPECT_EQ(o.capturePath, "out.png");
    EXPECT_EQ(o.statsPath, "stats.json");
    EXPECT_EQ(o.autoplayDays, 3);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.recordPath, "run.jsonl");
    // --replay and --start-at need lists of their own: the first list holds --autoplay, and the
    // table of refused input below shows that neither may be combined with it.
    AppOptions replay;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--replay", "run.jsonl"}, replay).ok);
    EXPECT_EQ(replay.replayPath, "run.jsonl");
    AppOptions start;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--start-at", "Marble", "--capture", "marble.png"}, start).ok);
    EXPECT_EQ(start.startAt, "Marble");
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValues) {
    // Each row is one whole argument list and needs at least one element, because the loop prints
    // args[0] as its label. "12x" shows that leftover characters after a number count as an error,
    // and "nan" that a word standard number parsers accept is still refused.
    const std::vector<std::vector<std::string>> bad{
        {"--fullscreen"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--quit-after", "soon"},
        {"--quit-after", "-2"},
        {"--quit-after", "nan"},
        {"--autoplay", "1.5"},
        {"--data-dir"},
        {"--capture", ""},
        {"--autoplay", "-1"},
        {"--record"},
        {"--replay", ""},
        // Well formed one by one, but not together: screenshots are the autoplayer's, and a replay is
        // the pointer of a run already played.
        {"--screenshot-dir", "shots"},
        {"--replay", "run.jsonl", "--autoplay", "1"},
        {"--replay", "run.jsonl", "--record", "again.jsonl"},
        {"--stats"},
        {"--monkey", "0"},
        {"--monkey", "-1"},
        {"--monkey", "2000"},
        {"--monkey", "1", "--replay", "run.jsonl"},
        {"--size"},
        {"--size", "1080"},
        {"--size", "0x1920"},
        {"--size", "1080x-1"},
        {"--size", "1080x99999"},
        {"--size", "wide"},
        {"--start-at"},
        {"--start-at", "Marble", "--replay", "run.jsonl"},
        {"--start-at", "Marble", "--autoplay", "1"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        auto r = ParseCommandLine(args, o);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

// The monkey is the autoplayer's: on its own it plays no day afterwards, with --autoplay the days.
TEST(CommandLine, TheMonkeyRunsBeforeTheAutoplayer) {
    for (const auto& [args, days] : {std::pair{std::vector<std::string>{"--monkey", "0.5"}, 0},
                                     std::pair{std::vector<std::string>{"--monkey", "2", "--autoplay", "3"}, 3}}) {
        AppOptions o;
        ASSERT_TRUE(ParseCommandLine(args, o).ok) << args[1];
        // Minutes may be fractional: 0.5 has to stay above zero, so it must not be cut to a whole
        // number.
        EXPECT_GT(o.monkeyMinutes, 0);
        EXPECT_EQ(o.autoplayDays, days);
    }
}

TEST(CommandLine, SizeVersionAndHelp) {
    AppOptions o;
    // Width comes first, so "1536x2048" gives 1536 by 2048. Asking for the version does not
    // discard the flags before it.
    auto r = ParseCommandLine({"--headless", "--size", "1536x2048", "--version"}, o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(o.sizeWidth, 1536);
    EXPECT_EQ(o.sizeHeight, 2048);
    EXPECT_TRUE(r.versionRequested);
    EXPECT_FALSE(r.helpRequested);
    AppOptions unsized;
    ASSERT_TRUE(ParseCommandLine({"--headless"}, unsized).ok);
    EXPECT_EQ(unsized.sizeWidth, 0) << "no --size keeps each mode's own default";
    // Every flag the parser takes has its own line in the help.
    const std::string help = UsageText();
    for (const char* flag : {"--headless", "--size", "--data-dir", "--settings", "--seed", "--quit-after", "--capture",
                             "--autoplay", "--screenshot-dir", "--stats", "--draw-trace", "--record", "--replay",
                             "--start-at", "--monkey", "--version", "--help"})
        EXPECT_NE(help.find(std::string("\n  ") + flag), std::string::npos) << flag;
    EXPECT_NE(help.find(".local/share/pinaveli"), std::string::npos) << "where the save lives";
    EXPECT_NE(help.find("Pictures/Pinaveli"), std::string::npos) << "where the photographs go";
}
