#pragma once
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Bot {

// The tool shop, opened now and then from the parlour: a look at a tab, an owned tool equipped or
// an unlockable one unlocked for an advertisement, then back to the parlour.
class ToolShopDriver : public BotDriver {
public:
    // What one visit does at most before it goes back.
    static constexpr int ACTIONS_PER_VISIT = 2;
    static constexpr double UNLOCK_BY_AD = 0.5;

    const char* name() const override { return "ToolShopScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Button* Next(BotContext& context);

    Engine::Ref<Engine::GameObject> visit;  // the shop this visit's actions were counted for
    int actions = 0;
    Engine::Ref<Engine::GameObject> lookedAt;
};

}  // namespace Bot
