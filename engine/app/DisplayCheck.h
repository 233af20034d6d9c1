#pragma once
#include <functional>
#include <string>

namespace Engine {

// Whether a window could be shown at all. Without a display SDL falls back to its offscreen driver and
// the game would play on where nobody can see it, so the program says so and stops instead.
class DisplayCheck {
public:
    // Reads an environment variable; null when unset.
    using Environment = std::function<const char*(const char*)>;

    // True when DISPLAY is set, a Wayland socket exists (WAYLAND_DISPLAY, or wayland-0, under
    // XDG_RUNTIME_DIR), or SDL_VIDEODRIVER names a driver of the user's own choosing that needs
    // neither (a console or an offscreen driver asked for on purpose).
    static bool Available(const Environment& env);
    // The process's own environment.
    static bool Available();
    // The one line printed when there is none.
    static std::string MissingMessage();
};

}  // namespace Engine
