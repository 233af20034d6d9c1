#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What the one executable was asked to do.
struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::string settingsFile;
    std::optional<std::uint64_t> seed;
    double quitAfterSeconds = -1;  // < 0: run until closed
    std::string capturePath;       // the last frame as PNG
    int autoplayDays = -1;         // < 0: no autoplayer
    double monkeyMinutes = 0;      // > 0: random gestures for that long before the autoplayer plays
    // A screen, popup or station the game is played to first (by the autoplayer), then handed over
    // or, headless, captured; empty: the usual start.
    std::string startAt;
    std::string screenshotDir;
    std::string recordPath;  // every pointer event, with its frame, as JSON lines
    std::string replayPath;  // a recording fed back instead of the window's pointer
    std::string statsPath;  // frame statistics as JSON at exit; every frame is then drawn
    // One frame of every stats section recorded for the bare-SDL replay; every frame is then drawn.
    std::string drawTraceDir;
    // Root of the content stores (Resources/ and StreamingAssets/); the build tree's by default.
    std::string contentDir;
    int windowWidth = 540;
    int windowHeight = 960;
    // --size WxH: the window's or the offscreen surface's size; headless runs are 1080 x 1920 without it.
    int sizeWidth = 0;
    int sizeHeight = 0;
};

struct CommandLineResult {
    bool ok = true;
    bool helpRequested = false;
    bool versionRequested = false;
    std::string error;  // for a bad flag or value: what was wrong
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out);
// The synopsis and one line for every flag, with where the save and the photographs live.
const char* UsageText();

}  // namespace Engine
