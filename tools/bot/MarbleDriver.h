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
    void NewCustomer() override { wanted = -1, colourRing = -1, colourWanted = -1; }

private:
    int wanted = -1;
    int colourRing = -1;    // the ring a colour was last tapped for
    int colourWanted = -1;  // index among the shown colours
};

}  // namespace Bot
