/*
 * Turns a wish to press a list item into one gesture: a tap when the item's centre lies well
 * inside the list's viewport, otherwise a swipe of limited length towards it. The overload that
 * takes a view finds the item by id and passes its button and scroll on to the first. Nothing is
 * remembered between calls, so a caller that gets a swipe has to ask again with the same item.
 */
#include "tools/bot/ListTapper.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tools/bot/SceneView.h"

namespace Bot {
using namespace Engine;

std::optional<Gesture> ListTapper::TapItem(const Button* item, const ScrollRect* list, BotContext& context,
                                           bool* tapped) {
    if (tapped) *tapped = false;
    if (!item || !item->gameObject()->activeInHierarchy()) return std::nullopt;
    const std::optional<Vec2> centre = SceneView::Centre(item);
    if (!centre) return std::nullopt;
    const RectTransform* view = list ? list->viewport() : nullptr;
    const std::optional<Rect> area = SceneView::ScreenRect(view);
    // Without an area there is nothing to scroll, so the item is tapped where it is. The code
    // below reads `list` untested and relies on a null `view` giving no area.
    if (!area) {
        std::optional<Vec2> at = SceneView::TapPoint(item);
        if (!at) return std::nullopt;
        if (tapped) *tapped = true;
        return Gesture().Tap(*at).Wait(context.Pause());
    }
    // In view with a margin, so the finger does not land on the list's edge.
    const float marginX = area->width * 0.08f, marginY = area->height * 0.08f;
    // A viewport 500 wide starting at x 100 accepts centres from 140 to 560.
    const bool inside = centre->x >= area->x + marginX && centre->x <= area->x + area->width - marginX &&
                        centre->y >= area->y + marginY && centre->y <= area->y + area->height - marginY;
    if (inside) {
        std::optional<Vec2> at = SceneView::TapPoint(item);
        if (!at) return std::nullopt;
        if (tapped) *tapped = true;
        return Gesture().Tap(*at).Wait(context.Pause());
    }
    // Swipe the list towards the item, at most most of the list's width (or height) at a time.
    const Vec2 middle = area->Center();
    // An axis the list does not scroll on stays at 0.
    Vec2 shift{list->horizontal ? middle.x - centre->x : 0, list->vertical ? middle.y - centre->y : 0};
    shift.x = std::clamp(shift.x, -area->width * 0.7f, area->width * 0.7f);
    shift.y = std::clamp(shift.y, -area->height * 0.7f, area->height * 0.7f);
    if (std::abs(shift.x) < 1 && std::abs(shift.y) < 1) return std::nullopt;
    // Centring the swipe on the middle keeps both ends in the viewport: with the middle at 350,
    // width 500 and an item at 950, the shift of -600 is cut to -350 and the finger goes from 525
    // to 175.
    const Vec2 from = middle - shift * 0.5f;
    // Held still at the end so the list does not fly on past the item.
    return Gesture().Press(from).MoveTo(from + shift, 16).Wait(8).Release().Wait(30);
}

std::optional<Gesture> ListTapper::TapItem(const CoreUI::ListView& view, int id, BotContext& context, bool* tapped) {
    if (tapped) *tapped = false;
    const CoreUI::ListItemView* item = view.Find(id);
    if (!item) return std::nullopt;
    return TapItem(item->button, view.scroll, context, tapped);
}

std::vector<ItemChoice> ListTapper::Choices(const CoreUI::ListView& view) {
    std::vector<ItemChoice> choices;
    choices.reserve(view.items.size());
    for (const CoreUI::ListItemView& item : view.items) choices.push_back({item.id, item.locked});
    return choices;
}

}  // namespace Bot
