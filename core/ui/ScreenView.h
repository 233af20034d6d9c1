#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ui/SpawnSlot.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
}

namespace CoreUI {

// One button of a screen as a player sees it.
struct ButtonView {
    std::string name;                  // the layout's name for it ("StartButton")
    Engine::Button* button = nullptr;  // what a finger presses; null when the layout has none
    bool usable = false;               // shown and interactable: a press on it does something

    static ButtonView Of(std::string name, Engine::Button* button);
};

// A read-only snapshot of a screen or popup, for the autoplayer and the tests: where it stands, its
// buttons and the figures it shows. Taken fresh on every call; nothing in it is kept by the screen.
struct ScreenView {
    std::string name;   // the template's root object ("HomeScreen")
    std::string phase;  // where the screen stands, in its own words ("waiting for the player")
    std::vector<ButtonView> buttons;
    std::vector<std::pair<std::string, int>> figures;  // what it shows as numbers ("stars", "coins")

    const ButtonView* FindButton(std::string_view buttonName) const;
    // The first usable button of those names, in the order given.
    const ButtonView* FirstUsable(std::initializer_list<std::string_view> buttonNames) const;
    std::optional<int> Figure(std::string_view figureName) const;
};

// Where each screen publishes its view. A screen module publishes when it binds its slot (below the
// screens nobody knows their classes); a reader asks by slot.
class ScreenViews {
public:
    using Source = std::function<std::optional<ScreenView>()>;

    static void Publish(SpawnSlot slot, Source source);
    // Publishes the View() of the live instance UIManager holds in `live`, while it is shown.
    template <class T, class Manager>
    static void PublishLive(SpawnSlot slot, Engine::Ref<T> Manager::*live) {
        Publish(slot, [live]() -> std::optional<ScreenView> {
            Manager* ui = Manager::Instance();
            const T* screen = ui ? (ui->*live).Get() : nullptr;
            if (!screen || !screen->gameObject()->activeInHierarchy()) return std::nullopt;
            return screen->View();
        });
    }
    // The view of the screen in that slot while it is spawned and shown; nothing otherwise.
    static std::optional<ScreenView> Of(SpawnSlot slot);
};

}  // namespace CoreUI
