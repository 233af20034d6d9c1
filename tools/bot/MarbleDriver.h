#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// Marble: a pattern (the one asked for when the plan fulfils the request), a colour and Done for
// each ring, then the finger held while the hand dips.
class MarbleDriver : public BotDriver {
public:
    const char* name() const override { return "Marble"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override;
    void NewCustomer() override { wanted = -1, colourWanted = -1; }

private:
    int wanted = -1;
    int colourWanted = -1;  // index among the shown colours
};

}  // namespace Bot
