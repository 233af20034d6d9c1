#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// The accessory: one tried from the list (the one asked for when the plan fulfils the request),
// Done, then the finger held on the hand until the accessory has travelled onto the nail.
class AccessoryDriver : public BotDriver {
public:
    const char* name() const override { return "Accessories"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    void NewCustomer() override { wanted = -1; }

private:
    int wanted = -1;
};

}  // namespace Bot
