/*
 * Works through the polish popup by checking which of its two lists is showing, the shape list
 * before the powder list. Each plan gathers the shown items, settles on a wanted id and lets
 * ListTapper tap it or swipe towards it. What has been chosen is read back from the sequencer's
 * nailData, so a powder tap counts only when the game has recorded it. With no list showing, the
 * plan is empty.
 */
#include "tools/bot/PolishPopupDriver.h"

#include "core/data/ColorDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "stations/popup/NailPolishPopup.h"
#include "stations/popup/NailShapeUIItem.h"
#include "stations/popup/PowderColorUIItem.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
using GamePlay::CustomerRequestType;

namespace {
GamePlay::NailPolishPopup* Popup() { return GameReading::ShownPopup(&CoreUI::UIManager::nailPolishPop); }

bool ListShown(const Engine::ScrollRect* list) { return list && list->gameObject()->activeInHierarchy(); }
}  // namespace

bool PolishPopupDriver::Wants() { return Popup() != nullptr; }

std::optional<Gesture> PolishPopupDriver::Plan(BotContext& context) {
    GamePlay::NailPolishPopup* popup = Popup();
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    if (!popup || !sequencer || SceneView::Covered()) return std::nullopt;
    const GamePlay::CustomerRequestData& request = context.plan.request;
    if (ListShown(popup->nailShapeScroll.Get())) {
        std::vector<ItemChoice> items;
        for (const auto& ref : popup->shapeItems)
            if (const GamePlay::NailShapeUIItem* item = ref.Get();
                item && item->myData && item->gameObject()->activeInHierarchy())
                items.push_back({item->myData->id, item->IsLocked()});
        if (items.empty()) return std::nullopt;  // still loading
        // The draw is repeated on each plan until nailData holds a shape; from then on the id
        // stays. The request's id is passed only for a shape request, since a colour id would mean
        // something else here.
        if (shapeWanted < 0 || !sequencer->nailData.nailSO)
            shapeWanted = context.ChooseItem(items, request.type == CustomerRequestType::Shape ? request.id : -1);
        for (const auto& ref : popup->shapeItems)
            if (const GamePlay::NailShapeUIItem* item = ref.Get();
                item && item->myData && item->myData->id == shapeWanted)
                return ListTapper::TapItem(item->myBtn.Get(), popup->nailShapeScroll.Get(), context);
        return std::nullopt;
    }
    if (ListShown(popup->powderColorScroll.Get())) {
        const auto& chosen = sequencer->nailData.colorSO;
        // Compared by id, so a powder recorded earlier that is not the wanted one does not count
        // as chosen.
        if (chosen && chosen->id == powderWanted) {
            // Chosen: the popup goes by itself, or its Done button shows.
            if (std::optional<Engine::Vec2> done = SceneView::TapPoint(popup->doneBtn.Get()))
                return Gesture().Tap(*done).Wait(context.Pause());
            return std::nullopt;
        }
        std::vector<ItemChoice> items;
        for (const auto& ref : popup->powderItems)
            if (const GamePlay::PowderColorUIItem* item = ref.Get();
                item && item->myData && item->gameObject()->activeInHierarchy())
                items.push_back({item->myData->id, item->IsLocked()});
        if (items.empty()) return std::nullopt;
        // The id is kept while its item is shown, so repeated swipes close in on one powder. If it
        // is no longer in the list a new one is drawn, as there would be nothing to tap.
        if (powderWanted < 0 ||
            !std::any_of(items.begin(), items.end(), [&](const ItemChoice& c) { return c.id == powderWanted; }))
            powderWanted = context.ChooseItem(items, request.type == CustomerRequestType::Color ? request.id : -1);
        for (const auto& ref : popup->powderItems)
            if (const GamePlay::PowderColorUIItem* item = ref.Get();
                item && item->myData && item->myData->id == powderWanted)
                return ListTapper::TapItem(item->myBtn.Get(), popup->powderColorScroll.Get(), context);
    }
    return std::nullopt;
}

}  // namespace Bot
