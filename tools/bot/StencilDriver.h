#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// The stencil: one chosen from the list (the one asked for when the plan fulfils the request), Done,
// a colour, then the finger held on the hand for each stroke and for the peel.
class StencilDriver : public BotDriver {
public:
    const char* name() const override { return "Stencil"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override;
    void NewCustomer() override { wanted = colourWanted = -1, colourTaps = 0; }

private:
    int wanted = -1;
    int colourWanted = -1;  // index among the shown colours
    int colourTaps = 0;
};

}  // namespace Bot
