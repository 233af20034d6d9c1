#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {
bool ParseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

template <class T>
bool ParseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}
}  // namespace

const char* UsageText() {
    return "usage: pinaveli [--headless] [--data-dir DIR] [--settings FILE] [--seed N] [--quit-after SECONDS]\n"
           "                [--capture FILE.png] [--autoplay DAYS] [--screenshot-dir DIR] [--stats FILE]\n"
           "                [--draw-trace DIR] [--record FILE] [--replay FILE] [--start-at NAME]\n"
           "                [--monkey MINUTES]";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out) {
    CommandLineResult result;
    auto fail = [&result](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            result.helpRequested = true;
        } else if (flag == "--data-dir") {
            if (!value(out.dataDir)) return fail("--data-dir needs a folder");
        } else if (flag == "--settings") {
            if (!value(out.settingsFile)) return fail("--settings needs a file");
        } else if (flag == "--capture") {
            if (!value(out.capturePath)) return fail("--capture needs a file name");
        } else if (flag == "--screenshot-dir") {
            if (!value(out.screenshotDir)) return fail("--screenshot-dir needs a folder");
        } else if (flag == "--record") {
            if (!value(out.recordPath)) return fail("--record needs a file name");
        } else if (flag == "--replay") {
            if (!value(out.replayPath)) return fail("--replay needs a file name");
        } else if (flag == "--stats") {
            if (!value(out.statsPath)) return fail("--stats needs a file name");
        } else if (flag == "--draw-trace") {
            if (!value(out.drawTraceDir)) return fail("--draw-trace needs a folder");
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !ParseInteger(v, seed)) return fail("--seed needs a whole number >= 0");
            out.seed = seed;
        } else if (flag == "--quit-after") {
            double seconds = 0;
            if (!value(v) || !ParseDouble(v, seconds) || seconds < 0) return fail("--quit-after needs seconds >= 0");
            out.quitAfterSeconds = seconds;
        } else if (flag == "--start-at") {
            if (!value(out.startAt)) return fail("--start-at needs the name of a screen, popup or station");
        } else if (flag == "--autoplay") {
            int days = 0;
            if (!value(v) || !ParseInteger(v, days) || days < 0) return fail("--autoplay needs a number of days >= 0");
            out.autoplayDays = days;
        } else if (flag == "--monkey") {
            double minutes = 0;
            if (!value(v) || !ParseDouble(v, minutes) || minutes <= 0 || minutes > 24 * 60)
                return fail("--monkey needs minutes > 0 (a day at most)");
            out.monkeyMinutes = minutes;
        } else {
            return fail("unknown flag " + flag);
        }
    }
    // A replay is the pointer of a run already played: a second hand on it (the autoplayer, or a
    // recording of the replay over its own file) would make it another run.
    if (!out.replayPath.empty() && out.monkeyMinutes > 0) return fail("--replay and --monkey cannot be combined");
    if (!out.replayPath.empty() && out.autoplayDays >= 0) return fail("--replay and --autoplay cannot be combined");
    if (!out.replayPath.empty() && !out.recordPath.empty()) return fail("--replay and --record cannot be combined");
    // Reaching the start point is the autoplayer's play, which a replay or a day's play would mix with.
    if (!out.startAt.empty() && !out.replayPath.empty()) return fail("--start-at and --replay cannot be combined");
    if (!out.startAt.empty() && out.autoplayDays >= 0) return fail("--start-at and --autoplay cannot be combined");
    if (!out.startAt.empty() && out.monkeyMinutes > 0) return fail("--start-at and --monkey cannot be combined");
    // The monkey is the autoplayer's: alone, it plays no day afterwards and the run ends with it.
    if (out.monkeyMinutes > 0 && out.autoplayDays < 0) out.autoplayDays = 0;
    if (!out.screenshotDir.empty() && out.autoplayDays < 0) return fail("--screenshot-dir needs --autoplay");
    return result;
}

}  // namespace Engine
