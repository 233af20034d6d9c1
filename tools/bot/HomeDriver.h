#pragma once
#include <string>

#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Bot {

// The parlour: the customer is let in with Start; a VIP is served (VIP button) or, now and then,
// thanked and let go.
class HomeDriver : public BotDriver {
public:
    // Chance that a VIP is turned away.
    static constexpr double DECLINE_VIP = 0.25;

    // `openSettings`: the settings button is pressed first, once, before any customer.
    explicit HomeDriver(bool openSettings = false) : settingsWanted(openSettings) {}

    const char* name() const override { return "HomeScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Button* Choice(BotContext* context);

    std::string decidedFor;  // the customer the VIP decision was drawn for
    bool decline = false;
    bool settingsWanted = false;
    Engine::Ref<Engine::GameObject> lookedAt;
};

}  // namespace Bot
