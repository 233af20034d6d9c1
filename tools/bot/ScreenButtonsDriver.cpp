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

bool ScreenButtonsDriver::Wants() { return ScreenObject(screenName) != nullptr; }

std::optional<Gesture> ScreenButtonsDriver::Plan(BotContext& context) {
    Engine::GameObject* screen = ScreenObject(screenName);
    if (!screen || SceneView::Covered()) return std::nullopt;
    // A look first, taken while the screen's own animations play out; the buttons are found after it,
    // where they have come to rest.
    if (lookedAt.Get() != screen) {
        lookedAt = screen;
        return Gesture().Wait(look + context.Pick(20));
    }
    for (const std::string& path : buttonPaths) {
        Engine::GameObject* object = screen->Find(path);
        const std::optional<Engine::Vec2> at =
            SceneView::TapPoint(object ? object->GetComponent<Engine::Button>() : nullptr);
        if (at) return Gesture().Tap(*at).Wait(context.Pause());
    }
    return std::nullopt;
}

}  // namespace Bot
