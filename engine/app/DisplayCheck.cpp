/*
 * Decides from environment variables and the Wayland socket file whether a window can be opened,
 * without calling SDL.
 */
#include "engine/app/DisplayCheck.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace Engine {
namespace {
// An empty variable counts as unset.
bool Set(const char* value) { return value && *value; }
}  // namespace

bool DisplayCheck::Available(const Environment& env) {
    const char* driver = env("SDL_VIDEODRIVER");
    if (Set(driver)) {
        const std::string_view name(driver);
        // These two drivers still need a display, so they go on to the checks below.
        if (name != "x11" && name != "wayland") return true;
    }
    if (Set(env("DISPLAY"))) return true;
    const char* wayland = env("WAYLAND_DISPLAY");
    const std::filesystem::path socket(Set(wayland) ? wayland : "wayland-0");
    std::error_code ec;
    // An absolute WAYLAND_DISPLAY is the socket's full path; other names lie under
    // XDG_RUNTIME_DIR. With ec, a failed lookup gives false instead of throwing.
    if (socket.is_absolute()) return std::filesystem::exists(socket, ec);
    const char* runtime = env("XDG_RUNTIME_DIR");
    return Set(runtime) && std::filesystem::exists(std::filesystem::path(runtime) / socket, ec);
}

bool DisplayCheck::Available() {
    return Available([](const char* name) { return std::getenv(name); });
}

std::string DisplayCheck::MissingMessage() {
    return "pinaveli: no display to open a window on (neither DISPLAY nor a Wayland socket is set); "
           "run with --headless, and --autoplay DAYS to have it play";
}

}  // namespace Engine
