#include "progression/nailshop/NailShopItem.h"

#include <memory>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/NailDataSO.h"
#include "core/database/DataBaseManager.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void NailShopItem::SetUnlockText(Engine::Text* text) {
    unlockTxt = text;
    adsTxt = text;
    adsGO = text ? text->gameObject() : nullptr;
}

bool NailShopItem::loaded() const {
    const Engine::UIImage* picture = icon.Get();
    return picture && picture->gameObject()->activeSelf();
}

void NailShopItem::Init(bool isShape, int id) {
    myId = id;
    shape = isShape;
    Engine::SetShown(icon.Get(), false);
    SetLocked(false);
    Engine::SetShown(loading.Get(), true);
    gameObject()->SetActive(true);
    // The earlier item's tint and day text end here; its icon, if still on its way, is dropped on arrival.
    StopAllTasks();
    StartTask(LoadMyData(isShape, id));
}

Engine::Task NailShopItem::LoadMyData(bool isShape, int id) {
    // Cell k starts k frames after the tab opens (the first one frame later), which spreads the
    // loads over successive frames.
    for (int i = 0; i < id; ++i) co_await Engine::Wait::EndOfFrame();
    // Content loads are asynchronous on the phone: the asset is there from the next frame on.
    co_await Engine::Wait::NextFrame();
    int dayUnlock = 0;
    std::string iconPath;
    if (isShape) {
        const auto data = GamePlay::DataAssets::LoadNailDataSO(id);
        if (data) {
            dayUnlock = data->dayUnlock;
            iconPath = "ShapeRequestIcons/" + std::to_string(id) + ".png";
        }
    } else {
        const auto data = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, id);
        if (data) {
            dayUnlock = data->dayUnlock;
            iconPath = "ColorIcons/Powders/Normal/" + std::to_string(data->id) + "/Icon.png";
        }
    }
    if (iconPath.empty()) {
        gameObject()->SetActive(false);
        co_return;
    }
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    const int day = db ? db->GetGameDay() : 0;
    const bool locked = day < dayUnlock;
    const Engine::Color tint = locked ? LOCKED_TINT : Engine::Color::White();
    if (Engine::UIImage* picture = icon.Get()) picture->SetColor(tint);
    if (Engine::UIImage* frame = bg.Get()) frame->SetColor(tint);
    if (locked && unlockTxt) unlockTxt->SetText("Unlock On\nDay " + std::to_string(dayUnlock));
    SetLocked(locked);
    // The list item drops the icon if this cell has moved on by the time it arrives.
    LoadIconStreaming(iconPath);
}

}  // namespace CoreUI
