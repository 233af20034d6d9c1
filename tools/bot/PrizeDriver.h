#pragma once
#include <string>

#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Bot {

// The screens after a wheel spin: the lucky coin screen (another spin for an advertisement now and
// then, else skip) and the tool unlock screen (the free claim in the tutorial; else claim for an
// advertisement now and then, or skip). The coins a coin screen shows are counted as won, once per
// screen.
class PrizeDriver : public BotDriver {
public:
    static constexpr double SPIN_AGAIN = 0.25;
    static constexpr double CLAIM_TOOL = 0.5;

    const char* name() const override { return shownName.c_str(); }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Button* Choice(BotContext* context);

    std::string shownName = "LuckyCoinScreen";
    Engine::Ref<Engine::GameObject> decidedFor;  // the screen the choice was drawn for
    bool acceptAd = false;
    Engine::Ref<Engine::GameObject> counted;  // the coin screen whose coins are in `won`
    Engine::Ref<Engine::GameObject> lookedAt;
};

}  // namespace Bot
