#pragma once
#include <optional>

#include "core/data/FurnitureUpgradeType.h"
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class GameObject;
}

namespace Bot {

// The furniture shop: the guided wall while the tutorial points at it; otherwise every upgrade that
// is free or that the coins cover, now and then one for an advertisement, then the exit. The coins
// of every purchase the store confirms are counted as spent, at the price the button showed.
class FurnitureDriver : public BotDriver {
public:
    // Chance, once a visit, of taking one upgrade for an advertisement.
    static constexpr double WATCH_FOR_UPGRADE = 0.2;
    // Taps at most in one visit: a shop that will not take them is left.
    static constexpr int MAX_TAPS = 12;

    const char* name() const override { return "FurnitureShopScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override { return taps; }

private:
    struct Purchase {
        CoreUI::FurnitureUpgradeType type;
        int fromLevel = 0;
        int price = 0;
    };
    // Counts a purchase once the store shows its level raised.
    void Settle(BotContext& context);

    Engine::Ref<Engine::GameObject> visit;  // the back button of the shop being played
    bool adDecided = false;
    bool takeAnAd = false;
    int taps = 0;
    std::optional<Purchase> pending;
};

}  // namespace Bot
