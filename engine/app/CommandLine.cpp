/*
 * Turns the argument list into AppOptions in one pass from left to right, then checks the
 * combinations of flags that make no sense together. The first problem found ends the parse with a
 * message in CommandLineResult; nothing is printed here and the program is not ended. The small
 * number parsers at the top accept a text only when the whole of it is a number. Options that were
 * not given keep the defaults of AppOptions, and the combination checks read those defaults to
 * tell whether a flag was used.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {
// Accepts what std::stod reads, provided nothing is left over: "1.5" uses 3 of 3 characters and
// passes, "1.5s" uses 3 of 4 and fails. The isfinite test is needed because stod also reads "inf"
// and "nan".
bool ParseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        // stod throws for text with no number in it and for values out of range; both become a
        // plain false, so callers need no handler of their own.
        return false;
    }
}

// Works for signed and unsigned types, with T taken from the variable passed in. from_chars skips
// no spaces and takes no plus sign, and for an unsigned T it refuses a minus sign too.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Reaching the end matters as much as the error code: "12x" parses as 12 without an error but
    // stops before the x. A number too large for T comes back as an error code.
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Splits at the first x of either case: "1080x1920" is cut at index 4 into 1080 and 1920. In
// "640x480x2" the second part is "480x2", which fails as an integer. The outputs may already be
// written when this returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // Bounded so a typo cannot ask the driver for a surface of gigabytes.
    constexpr int LARGEST = 8192;
    return ParseInteger(text.substr(0, x), width) && ParseInteger(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= LARGEST && height <= LARGEST;
}
}  // namespace

// One string literal joined from its pieces, so the pointer stays valid for the whole run. The
// text is kept by hand: a flag added to ParseCommandLine needs its line here as well. There is no
// newline at the end.
const char* UsageText() {
    return "usage: pinaveli [--headless] [--size WxH] [--data-dir DIR] [--settings FILE] [--seed N]\n"
           "                [--quit-after SECONDS] [--capture FILE.png] [--autoplay DAYS] [--screenshot-dir DIR]\n"
           "                [--stats FILE] [--draw-trace DIR] [--record FILE] [--replay FILE] [--start-at NAME]\n"
           "                [--monkey MINUTES]\n"
           "\n"
           "  --headless            draw offscreen on a virtual clock, silent, with no window (tests, captures)\n"
           "  --size WxH            the window's size in pixels; headless runs draw at 1080x1920 without it\n"
           "  --data-dir DIR        keep the save and the analytics log in DIR instead of the usual folder\n"
           "  --settings FILE       read start-up settings (content folder, remote values) from a JSON file\n"
           "  --seed N              draw every random choice from seed N, so a run can be played again\n"
           "  --quit-after SECONDS  end the run after that many seconds (virtual seconds when headless)\n"
           "  --capture FILE.png    write the last frame drawn as a PNG when the run ends\n"
           "  --autoplay DAYS       let the autoplayer play that many game days, then print a summary line\n"
           "  --screenshot-dir DIR  with --autoplay: keep a picture of every screen and station it reaches\n"
           "  --stats FILE          write frame times, draw calls, textures and memory as JSON at exit\n"
           "  --draw-trace DIR      record frames of each screen and station for the bare-SDL replay\n"
           "  --record FILE         write every pointer event with its frame as JSON lines\n"
           "  --replay FILE         play a recording back instead of the mouse and touch input\n"
           "  --start-at NAME       let the autoplayer play until that screen, popup or station is up, then stop\n"
           "                        (headless) or hand the game over (in a window)\n"
           "  --monkey MINUTES      random taps, drags, holds and two-finger gestures anywhere for that long\n"
           "                        (game time), then the autoplayer plays on from what they left\n"
           "  --version             print the version and exit\n"
           "  --help, -h            print this help and exit\n"
           "\n"
           "The save lives in $XDG_DATA_HOME/pinaveli (~/.local/share/pinaveli when unset), or in --data-dir.\n"
           "Photographs of finished hands go to the Pinaveli album of the pictures folder\n"
           "($XDG_PICTURES_DIR/Pinaveli, usually ~/Pictures/Pinaveli).\n"
           "Keys: Escape goes back (on the home screen it asks whether to quit), F11 toggles full screen.";
}

// Later flags overwrite earlier ones, so the last --size wins. After an error, out still holds
// whatever was read before it, so look at ok first.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& out) {
    CommandLineResult result;
    // Returns a copy of result, which lets each check below report and leave in a single
    // statement.
    auto fail = [&result](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it as a flag. A missing or empty value gives false and leaves i alone.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // Does not end the parse: a bad flag after --help still makes the result not ok.
            result.helpRequested = true;
        } else if (flag == "--version") {
            result.versionRequested = true;
        } else if (flag == "--size") {
            if (!value(v) || !ParseSize(v, out.sizeWidth, out.sizeHeight))
                return fail("--size needs WIDTHxHEIGHT in pixels, each 1 to 8192");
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
            // The option is optional, so seed 0 is a real seed and differs from no seed at all.
            out.seed = seed;
        } else if (flag == "--quit-after") {
            double seconds = 0;
            // Negative seconds are refused because a value below 0 in quitAfterSeconds means no
            // time limit.
            if (!value(v) || !ParseDouble(v, seconds) || seconds < 0) return fail("--quit-after needs seconds >= 0");
            out.quitAfterSeconds = seconds;
        } else if (flag == "--start-at") {
            if (!value(out.startAt)) return fail("--start-at needs the name of a screen, popup or station");
        } else if (flag == "--autoplay") {
            int days = 0;
            // Zero is a valid request here; only the default of -1 means no autoplayer.
            if (!value(v) || !ParseInteger(v, days) || days < 0) return fail("--autoplay needs a number of days >= 0");
            out.autoplayDays = days;
        } else if (flag == "--monkey") {
            double minutes = 0;
            // The limit is 24 * 60 = 1440 minutes. Zero is refused because it is the value for no
            // monkey.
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
    // Tests for >= 0 so that --autoplay 0 counts as given. These checks stand after the loop, so
    // the order of the flags does not matter.
    if (!out.replayPath.empty() && out.autoplayDays >= 0) return fail("--replay and --autoplay cannot be combined");
    if (!out.replayPath.empty() && !out.recordPath.empty()) return fail("--replay and --record cannot be combined");
    // Reaching the start point is the autoplayer's play, which a replay or a day's play would mix with.
    if (!out.startAt.empty() && !out.replayPath.empty()) return fail("--start-at and --replay cannot be combined");
    if (!out.startAt.empty() && out.autoplayDays >= 0) return fail("--start-at and --autoplay cannot be combined");
    // Must come before autoplayDays is set to 0 below, or this pair would be reported as a clash
    // with --autoplay.
    if (!out.startAt.empty() && out.monkeyMinutes > 0) return fail("--start-at and --monkey cannot be combined");
    // The monkey is the autoplayer's: alone, it plays no day afterwards and the run ends with it.
    if (out.monkeyMinutes > 0 && out.autoplayDays < 0) out.autoplayDays = 0;
    // Runs after the monkey has set autoplayDays to 0, so --screenshot-dir is accepted with
    // --monkey alone.
    if (!out.screenshotDir.empty() && out.autoplayDays < 0) return fail("--screenshot-dir needs --autoplay");
    return result;
}

}  // namespace Engine
