/*
 * Finds buttons and figures in a screen snapshot by name, and keeps one snapshot function per
 * slot, run afresh each time a reader asks.
 */
#include "core/ui/ScreenView.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

namespace CoreUI {

namespace {
// The static inside the function is built on first use, so a module may publish during static
// initialisation, whatever order the source files start in.
std::array<ScreenViews::Source, kSpawnSlotCount>& Sources() {
    static std::array<ScreenViews::Source, kSpawnSlotCount> sources;
    return sources;
}
}  // namespace

ButtonView ButtonView::Of(std::string name, Engine::Button* button) {
    const bool usable = button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
    return {std::move(name), button, usable};
}

const ButtonView* ScreenView::FindButton(std::string_view buttonName) const {
    for (const ButtonView& b : buttons)
        if (b.name == buttonName) return &b;
    return nullptr;
}

const ButtonView* ScreenView::FirstUsable(std::initializer_list<std::string_view> buttonNames) const {
    for (std::string_view n : buttonNames)
        if (const ButtonView* b = FindButton(n); b && b->usable) return b;
    return nullptr;
}

std::optional<int> ScreenView::Figure(std::string_view figureName) const {
    for (const auto& [n, value] : figures)
        if (n == figureName) return value;
    return std::nullopt;
}

void ScreenViews::Publish(SpawnSlot slot, Source source) { Sources()[IndexOf(slot)] = std::move(source); }

std::optional<ScreenView> ScreenViews::Of(SpawnSlot slot) {
    const Source& source = Sources()[IndexOf(slot)];
    // A slot nobody published holds an empty std::function, and calling that would throw, so it is
    // tested first and answers nothing.
    return source ? source() : std::nullopt;
}

}  // namespace CoreUI
