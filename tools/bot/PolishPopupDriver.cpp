/*
 * Works through the popup's two tabs, first picking a shape and then a powder, with the tab shown
 * deciding which branch of Plan runs. Items come from the popup's current view, and the ids
 * settled on are kept in two members until NewCustomer resets them.
 */
#include "tools/bot/PolishPopupDriver.h"

#include <algorithm>

#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "stations/popup/NailPolishPopup.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
using GamePlay::CustomerRequestType;

namespace {
GamePlay::NailPolishPopup* Popup() { return GameReading::ShownPopup(&CoreUI::UIManager::nailPolishPop); }
}  // namespace

// True even while items are loading, when Plan may give nothing.
bool PolishPopupDriver::Wants() { return Popup() != nullptr; }

std::optional<Gesture> PolishPopupDriver::Plan(BotContext& context) {
    const GamePlay::NailPolishPopup* popup = Popup();
    if (!popup || SceneView::Covered()) return std::nullopt;
    const CoreUI::ListView view = popup->View();
    const GamePlay::CustomerRequestData& request = context.plan.request;
    // Only the items whose data is in: a tap on one still loading does nothing.
    std::vector<ItemChoice> items;
    for (const CoreUI::ListItemView& item : view.items)
        if (item.ready) items.push_back({item.id, item.locked});
    if (view.tab == GamePlay::NailPolishPopup::SHAPE_TAB) {
        if (items.empty()) return std::nullopt;  // still loading
        // A request for something other than a shape passes -1, so no shape is favoured.
        if (shapeWanted < 0 || !view.Chosen())
            shapeWanted = context.ChooseItem(items, request.type == CustomerRequestType::Shape ? request.id : -1);
        return ListTapper::TapItem(view, shapeWanted, context);
    }
    // Another powder being selected is not enough: with 5 wanted and 3 chosen, the code goes on to
    // tap 5.
    if (const CoreUI::ListItemView* chosen = view.Chosen(); chosen && chosen->id == powderWanted) {
        // Chosen: the popup goes by itself, or its Done button shows.
        if (std::optional<Engine::Vec2> done = SceneView::TapPoint(view.done))
            return Gesture().Tap(*done).Wait(context.Pause());
        return std::nullopt;
    }
    if (items.empty()) return std::nullopt;
    // Drawn again when the wanted powder is not among the ready items, since it could not be
    // tapped.
    if (powderWanted < 0 ||
        !std::any_of(items.begin(), items.end(), [&](const ItemChoice& c) { return c.id == powderWanted; }))
        powderWanted = context.ChooseItem(items, request.type == CustomerRequestType::Color ? request.id : -1);
    return ListTapper::TapItem(view, powderWanted, context);
}

}  // namespace Bot
