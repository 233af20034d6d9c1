/*
 * Keeps one shared set of screen callbacks, which Install replaces as a whole, and runs a callback
 * only if it is set and the game screen's spawn slot reports present.
 */
#include "stations/polish/PolishScreenHooks.h"

#include "core/ui/SpawnBindings.h"

namespace GamePlay {

namespace {
PolishScreenHooks& Installed() {
    static PolishScreenHooks hooks;
    return hooks;
}
}  // namespace

void PolishScreenHooks::Install(PolishScreenHooks hooks) { Installed() = std::move(hooks); }

const PolishScreenHooks& PolishScreenHooks::Current() { return Installed(); }

bool PolishScreenHooks::ScreenPresent() { return CoreUI::SpawnBindings::IsPresent(CoreUI::SpawnSlot::GameScreenUI); }

void PolishScreenHooks::Run(const std::function<void()>& hook) {
    if (hook && ScreenPresent()) hook();
}

}  // namespace GamePlay
