#include "core/ui/BannerHook.h"

#include "shared/util/Swallow.h"

namespace CoreUI {
namespace {
std::function<void()>& Reload() {
    static std::function<void()> reload;
    return reload;
}
}  // namespace

void BannerHook::Set(std::function<void()> reloadBanner) { Reload() = std::move(reloadBanner); }
void BannerHook::Clear() { Reload() = {}; }
bool BannerHook::installed() { return static_cast<bool>(Reload()); }

void BannerHook::ReloadBanner() {
    // Copied first: a reload that reinstalls the hook must not destroy the function it runs in.
    const std::function<void()> reload = Reload();
    if (!reload) return;
    // An advertisement that cannot reload is no reason to break a screen.
    Swallow::Run("BannerHook: the banner reload", reload);
}

}  // namespace CoreUI
