/*
 * Runs DisplayCheck::Available over a table of made-up environments, then checks the message shown
 * when there is no display. Variables are looked up in each row's own map, so the display settings
 * of the machine running the test do not decide the result. Only the Wayland socket is looked for
 * on disk, in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/app/DisplayCheck.h"

using namespace Engine;

TEST(DisplayCheck, FindsAWindowSystemOrADriverChosenOnPurpose) {
    const std::filesystem::path runtime = std::filesystem::path(testing::TempDir()) / "display-check-runtime";
    std::filesystem::create_directories(runtime);
    // An ordinary file stands in for the socket; the rows naming wayland-1 with a folder expect
    // true, so its presence is enough.
    std::ofstream(runtime / "wayland-1").put('\n');
    const std::string run = runtime.string();
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        bool available;
    };
    const Case cases[] = {
        {"nothing set", {}, false},
        {"an X display", {{"DISPLAY", ":0"}}, true},
        {"an empty DISPLAY", {{"DISPLAY", ""}}, false},
        {"a named Wayland socket that exists", {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", run}}, true},
        {"a named Wayland socket that does not", {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", run}}, false},
        {"the default socket name, absent", {{"XDG_RUNTIME_DIR", run}}, false},
        {"an absolute socket path", {{"WAYLAND_DISPLAY", (runtime / "wayland-1").string()}}, true},
        {"a socket name without a runtime folder", {{"WAYLAND_DISPLAY", "wayland-1"}}, false},
        {"the offscreen driver asked for", {{"SDL_VIDEODRIVER", "offscreen"}}, true},
        // Naming a window system does not make one exist.
        {"x11 asked for without a display", {{"SDL_VIDEODRIVER", "x11"}}, false},
        {"x11 asked for with one", {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":1"}}, true},
    };
    for (const Case& c : cases) {
        const auto env = [&c](const char* name) -> const char* {
            // An unset variable gives null, as getenv does, which keeps it distinct from one set
            // to an empty string.
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DisplayCheck::Available(env), c.available) << c.what;
    }
    const std::string message = DisplayCheck::MissingMessage();
    EXPECT_NE(message.find("--headless"), std::string::npos);
    EXPECT_NE(message.find("--autoplay"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
}
