/*
 * Drives one upgrade card: Init turns the stored level, price and money into badges, and a click
 * reads those badges to choose between coins and an advertisement. Both ways end in
 * UpgradeComplete, where the database decides whether the level is raised. Afterwards the shop
 * redraws every card, or this one redraws itself when it has no shop.
 */
#include "progression/furniture/FurnitureUpgradeItem.h"

#include <string>

#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "sdk/MediationManager.h"

namespace CoreUI {

namespace {
DataCore::DataBaseManager* Db() { return DataCore::DataBaseManager::Instance(); }

void Show(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
bool Shown(const Engine::GameObject* object) { return object && object->activeSelf(); }
}  // namespace

void FurnitureUpgradeItem::Awake() {
    if (!myBtn) return;
    Engine::Ref<FurnitureUpgradeItem> self(this);
    myBtn->onClick().AddListener([self] {
        if (FurnitureUpgradeItem* item = self.Get()) item->OnClickMyButton();
    });
}

void FurnitureUpgradeItem::Init(FurnitureUpgradeType type) {
    myType = type;
    cost = 0;
    const DataCore::DataBaseManager* db = Db();
    currentId = db ? db->GetFurnitureLevel(type) : 0;
    const int money = db ? db->GetMoney() : 0;
    // Without a database the price is -1, so the card looks as it does at the highest level and
    // takes no clicks.
    cost = db ? db->NextFurnitureCost(type, currentId) : -1;
    if (cost > 0) {
        Show(freeGO, false);
        Show(upgradeIcon, true);
        // Having exactly the price is enough: at a price of 300, 300 coins show the coin badge and
        // 299 the advertisement.
        const bool affordable = money >= cost;
        Show(adsGO, !affordable);
        if (affordable && coinTxt) coinTxt->SetText(std::to_string(cost));
        Show(coinGO, affordable);
    } else if (cost == 0) {
        Show(freeGO, true);
        Show(upgradeIcon, true);
        Show(adsGO, false);
        Show(coinGO, false);
    } else {
        Show(freeGO, false);
        Show(upgradeIcon, false);
        Show(adsGO, false);
        Show(coinGO, false);
    }
    if (levelTxt) levelTxt->SetText("Level " + std::to_string(currentId));
    gameObject()->SetActive(true);
}

void FurnitureUpgradeItem::OnClickMyButton() {
    // Nothing after the highest level; one advertisement at a time; nothing once the shop is leaving.
    if (!Shown(upgradeIcon) || waitingAd || (screen && screen->isLeaving())) return;
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    if (screen) screen->OnItemClicked();
    if (Shown(adsGO)) {
        HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
        // Leaving before waitingAd is set keeps the button usable for a later try.
        if (!mediation) return;
        // The level is the one shown when asking: a late answer buys that level or nothing.
        waitingAd = true;
        // If the card has moved from level 2 to 3 by the time the answer comes, the request still
        // names 2 and the store turns it down.
        const int askedFor = currentId;
        Engine::Ref<FurnitureUpgradeItem> self(this);
        mediation->ShowRewarded([self, askedFor](bool earned) {
            FurnitureUpgradeItem* item = self.Get();
            if (!item) return;
            // Cleared whether or not the reward was earned, so a declined advertisement can be
            // asked for again.
            item->waitingAd = false;
            if (earned) item->UpgradeComplete(Payment::Advertisement, askedFor);
        });
        return;
    }
    // A free level goes this way too; with nothing paid, the money count below is skipped.
    UpgradeComplete(Payment::Coins, currentId);
}

bool FurnitureUpgradeItem::UpgradeComplete(Payment payment, int fromLevel) {
    DataCore::DataBaseManager* db = Db();
    if (!db) return false;
    // Read before the upgrade, because the money count needs the old total to start from.
    const int before = db->GetMoney();
    const DataCore::DataBaseManager::FurnitureUpgrade result = db->UpgradeFurniture(myType, fromLevel, payment);
    if (!result.done) {
        // The store moved on without this button (or the money did): show what it holds now.
        Init(myType);
        return false;
    }
    if (screen && result.paid > 0) screen->ChangingMoney(FurnitureShopScreenController::MONEY_SECONDS, before, result.money);
    // The shop's redraw calls Init on this card as well, so it is called directly only without a
    // shop.
    if (screen)
        screen->OnUpgradeComplete();
    else
        Init(myType);
    return true;
}

}  // namespace CoreUI
