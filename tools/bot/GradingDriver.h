#pragma once
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class GameObject;
}

namespace Bot {

// The grading screen, read through its published view: a look at the stars (counted for the summary
// as the screen shows them), then the coins taken, now and then doubled through a rewarded
// advertisement.
class GradingDriver : public BotDriver {
public:
    // Chance that the player watches the advertisement for double coins.
    static constexpr double WATCH_FOR_DOUBLE = 0.35;

    const char* name() const override { return "GradingScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Ref<Engine::GameObject> lookedAt;  // the screen (by its first button) already looked at
};

}  // namespace Bot
