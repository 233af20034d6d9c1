/*
 * Loads one shape into its slot, styles it as open or locked and passes a tap on. SetData resets
 * the slot and starts LoadMyData, which waits its turn, reads the shape's data and then asks for
 * the icon. A tap gives the shape to the sequencer and turns the popup to its colour page.
 */
#include "stations/popup/NailShapeUIItem.h"

#include <string>

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "stations/polish/PolishScreenHooks.h"
#include "stations/popup/NailPolishPopup.h"

namespace GamePlay {

void NailShapeUIItem::SetData(int id) {
    myData.reset();
    SetReady(false);
    Engine::SetShown(icon.Get(), false);
    Engine::SetShown(adsGO.Get(), false);
    Engine::SetShown(loading.Get(), true);
    // An earlier load that found no data switched the slot off, so it is switched on again before
    // the new task starts. Stopping the old tasks keeps a late load from overwriting this one.
    gameObject()->SetActive(true);
    StopAllTasks();
    StartTask(LoadMyData(id));
}

Engine::Task NailShapeUIItem::LoadMyData(int id) {
    // The shapes fill in one after the other: item n starts 2 x (n - 1) frames after the first.
    co_await Engine::Wait::NextFrame();
    // Shape 1 skips the loop, while shape 4 waits for 2 x 3 = 6 frame ends.
    for (int i = 0; i < 2 * (id - 1); ++i) co_await Engine::Wait::EndOfFrame();
    auto data = DataAssets::LoadNailDataSO(id);
    if (!data) {
        gameObject()->SetActive(false);
        co_return;
    }
    myData = data;
    SetReady(true);
    // The unlock day itself is already open: a shape for day 5 is locked on day 4 and free on day
    // 5.
    const bool open = NailPolishPopup::IsVipCustomer() || NailPolishPopup::GameDay() >= data->dayUnlock;
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), !open, data->dayUnlock);
    LoadIconStreaming("ShapeRequestIcons/" + std::to_string(id) + ".png");
}

void NailShapeUIItem::Unlock() {
    // No record is left with the popup, so the next SetData judges the shape by game day again.
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), false, 0);
    ShowIcon();
}

void NailShapeUIItem::OnClickHandle() {
    if (NailPolishSequencer* sequencer = NailPolishSequencer::Current()) sequencer->SetDataNailPolish(myId);
    NailPolishPopup* owner = popup.Get();
    // Tested after the sequencer has the shape: a popup that is going away gets no colour page,
    // and the request bubble is left alone.
    if (!owner || owner->gameObject()->isDestroying()) return;
    owner->ShowPowderColor();
    if (!PolishScreenHooks::ScreenPresent()) return;
    const GameController* game = GameController::Instance();
    const CustomerRequestType request = game ? game->customerData.request.type : CustomerRequestType::None;
    const PolishScreenHooks& screen = PolishScreenHooks::Current();
    // Only colour and shape requests affect the bubble here; without a game controller the type is
    // None and it stays as it is.
    if (request == CustomerRequestType::Color)
        PolishScreenHooks::Run(screen.checkAndShowRequestBubble);
    else if (request == CustomerRequestType::Shape)
        PolishScreenHooks::Run(screen.hideRequestBubble);
}

}  // namespace GamePlay
