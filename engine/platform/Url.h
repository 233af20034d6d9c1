#pragma once
#include <functional>
#include <string>

namespace Engine {

// Opens web and store pages in the system's handler.
class Url {
public:
    // Receives each accepted URL instead of the system handler; returns whether it "opened".
    using Launcher = std::function<bool(const std::string& url)>;

    // Accepts http, https and the store schemes (market, itms-apps) with no spaces or control
    // characters; anything else is refused with a logged error. The URL goes to xdg-open as one
    // argument, never through a shell. Returns whether the handler was started; whether it then
    // managed to show the page is not awaited.
    static bool Open(const std::string& url);
    // Whether Open would accept `url`.
    static bool IsAllowed(const std::string& url);
    // Replaces the system handler (tests capture URLs this way); an empty launcher restores it.
    // Returns the previous launcher.
    static Launcher SetLauncher(Launcher launcher);
};

}  // namespace Engine
