#pragma once
#include "core/data/FurnitureUpgradeType.h"
#include "core/database/DataBaseManager.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace CoreUI {

class FurnitureShopScreenController;

// One upgrade button of the furniture shop: the track's level, and its next level for coins, for
// free, or for a rewarded advertisement when the player cannot pay. A click reads the level and the
// money again from the store and buys only the level the button shows, so a second tap, or an
// answer that comes late, never charges twice. Every reference is optional.
class FurnitureUpgradeItem : public Engine::Behaviour {
public:
    using Payment = DataCore::DataBaseManager::FurniturePayment;

    Engine::Button* myBtn = nullptr;
    Engine::Text* levelTxt = nullptr;
    Engine::Text* coinTxt = nullptr;
    Engine::GameObject* upgradeIcon = nullptr;
    Engine::GameObject* adsGO = nullptr;
    Engine::GameObject* coinGO = nullptr;
    Engine::GameObject* freeGO = nullptr;
    // The shop the button belongs to; told of every completed upgrade.
    FurnitureShopScreenController* screen = nullptr;

    int currentId = 0;
    FurnitureUpgradeType myType = FurnitureUpgradeType::Wall;
    // The price of the next level; -1 at the highest.
    int cost = 0;

    void Init(FurnitureUpgradeType type);
    void OnClickMyButton();
    // Takes the level after `fromLevel`; nothing when the store no longer stands there. True when
    // the level was raised.
    bool UpgradeComplete(Payment payment, int fromLevel);

    // While a rewarded advertisement asked for by this button has not answered.
    bool waitingForAdvertisement() const { return waitingAd; }

protected:
    void Awake() override;

private:
    bool waitingAd = false;
};

}  // namespace CoreUI
