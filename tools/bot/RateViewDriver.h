#pragma once
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class GameObject;
}

namespace Bot {

// The rating prompt, through its view: a look, then a rating as players give them (mostly five
// stars, which leave the prompt up and so are followed by its close button), now and then just the
// close button.
class RateViewDriver : public BotDriver {
public:
    static constexpr double CLOSE_WITHOUT_RATING = 0.2;
    static constexpr double FIVE_STARS = 0.5;

    const char* name() const override { return "RateView"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Ref<Engine::GameObject> lookedAt;  // the prompt's close button, once looked at
    bool rated = false;
};

}  // namespace Bot
