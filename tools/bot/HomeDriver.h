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
// thanked and let go. The furniture shop is visited when the tutorial points at it, and otherwise
// now and then while its badge says an upgrade is affordable, once per customer waiting.
class HomeDriver : public BotDriver {
public:
    // Chance that a VIP is turned away.
    static constexpr double DECLINE_VIP = 0.25;
    // Chance of a look in the furniture shop while its badge is up.
    static constexpr double VISIT_FURNITURE = 0.6;
    // Chance that the tool shop is visited before a customer is let in.
    static constexpr double VISIT_TOOLS = 0.25;

    // `openSettings`: the settings button is pressed first, once, before any customer.
    explicit HomeDriver(bool openSettings = false) : settingsWanted(openSettings) {}

    const char* name() const override { return "HomeScreen"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Button* Choice(BotContext* context);

    std::string decidedFor;  // the customer the VIP decision was drawn for
    bool decline = false;
    std::string shopDecidedFor;  // the customer the furniture shop visit was drawn for
    bool visitShop = false;
    std::string toolsDecidedFor;  // the customer the tool shop visit was drawn for
    bool visitTools = false;
    bool settingsWanted = false;
    Engine::Ref<Engine::GameObject> lookedAt;
};

}  // namespace Bot
