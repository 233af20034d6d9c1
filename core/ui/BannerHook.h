#pragma once
#include <functional>

namespace CoreUI {

// Where the SDK layer's banner plugs into the screens: every screen and popup spawn, and the loading
// screen once it has gone, ask the banner to reload (ReloadBanner of AdMobBanner). The screens do not
// depend on the SDK, so the SDK installs its reload here at start-up; until it does, a reload is a
// no-op. A failing reload never reaches the screen that asked.
class BannerHook {
public:
    static void Set(std::function<void()> reloadBanner);
    static void Clear();
    // Runs the installed reload, swallowing any failure.
    static void ReloadBanner();
    static bool installed();
};

}  // namespace CoreUI
