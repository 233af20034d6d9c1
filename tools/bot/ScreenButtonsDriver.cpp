/*
 * Plays a screen in two planning steps. The first finds the leading tappable button, remembers its
 * object and returns only a wait; the second, if the same button still leads, returns the tap. The
 * remembered object is the only state carried between calls, so a different button that takes the
 * lead meanwhile gets a look of its own first.
 */
#include "tools/bot/ScreenButtonsDriver.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
Engine::GameObject* ScreenObject(const std::string& name) {
    for (const char* layer : {"Canvas/Screens/", "Canvas/Popups/"})
        if (Engine::GameObject* screen = SceneView::FindShown(std::string(layer) + name)) return screen;
    return nullptr;
}
}  // namespace

ScreenButtonsDriver::ScreenButtonsDriver(std::string screen, std::vector<std::string> buttons, int lookFrames)
    : screenName(std::move(screen)), buttonPaths(std::move(buttons)), look(lookFrames) {}

Engine::Button* ScreenButtonsDriver::Tappable() const {
    Engine::GameObject* screen = ScreenObject(screenName);
    if (!screen || SceneView::Covered()) return nullptr;
    for (const std::string& path : buttonPaths) {
        // A path that finds no object, or one without a Button, reaches CanTap as null, so CanTap
        // has to accept null.
        Engine::GameObject* object = screen->Find(path);
        Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (SceneView::CanTap(button)) return button;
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
    // Forgotten before the tap point is known: if there is none, the next plan begins with a look
    // again.
    lookedAt = nullptr;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(button);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
