/*
 * Turns a preference list of button names into gestures for one screen. Wants and Plan both ask
 * Tappable afresh, so they judge the buttons by the same test. A plan either looks at a button it
 * has not seen yet or taps the one it looked at before.
 */
#include "tools/bot/ScreenButtonsDriver.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {

ScreenButtonsDriver::ScreenButtonsDriver(std::string screen, CoreUI::SpawnSlot slot, std::vector<std::string> buttons,
                                         int lookFrames)
    : screenName(std::move(screen)), screenSlot(slot), buttonNames(std::move(buttons)), look(lookFrames) {}

// Names missing from the view are passed over, and list order decides between several tappable
// buttons.
Engine::Button* ScreenButtonsDriver::Tappable() const {
    const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(screenSlot);
    if (!view || SceneView::Covered()) return nullptr;
    for (const std::string& name : buttonNames) {
        const CoreUI::ButtonView* button = view->FindButton(name);
        if (button && SceneView::CanTap(button->button)) return button->button;
    }
    return nullptr;
}

bool ScreenButtonsDriver::Wants() { return Tappable() != nullptr; }

std::optional<Gesture> ScreenButtonsDriver::Plan(BotContext& context) {
    Engine::Button* button = Tappable();
    if (!button) return std::nullopt;
    // A look first, while the screen's own animations play out; the button is found again after it,
    // where it has come to rest.
    if (lookedAt.Get() != button->gameObject()) {
        lookedAt = button->gameObject();
        return Gesture().Wait(look + context.Pick(20));
    }
    // Cleared before the tap, so a button that is still there afterwards gets a new look first.
    lookedAt = nullptr;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(button);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
