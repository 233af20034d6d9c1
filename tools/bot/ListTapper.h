#pragma once
#include <optional>
#include <vector>

#include "core/ui/ListView.h"
#include "tools/bot/BotContext.h"
#include "tools/bot/Gesture.h"

namespace Engine {
class Button;
class ScrollRect;
}  // namespace Engine

namespace Bot {

// Taps an item of a scrolling list as a person does: at once when it is in view, else after a swipe
// that brings it nearer (the next plan taps it, or swipes again).
class ListTapper {
public:
    // Nothing when the item cannot be reached at all (hidden, or covered while in view). `tapped`, when
    // given, says whether the gesture is the tap itself rather than a swipe towards it.
    static std::optional<Gesture> TapItem(const Engine::Button* item, const Engine::ScrollRect* list,
                                          BotContext& context, bool* tapped = nullptr);
    // The same for the item of a list popup's view with that id; nothing when it is not shown.
    static std::optional<Gesture> TapItem(const CoreUI::ListView& view, int id, BotContext& context,
                                          bool* tapped = nullptr);
    // The items shown, as the choices a player weighs (id, and whether an advertisement opens it).
    static std::vector<ItemChoice> Choices(const CoreUI::ListView& view);
};

}  // namespace Bot
