#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// Free painting: a colour, a few zig-zag strokes over the nails (now and then a second colour), Done.
class PaintingDriver : public BotDriver {
public:
    const char* name() const override { return "NailPainting"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override { return strokes + colours; }
    void NewCustomer() override { strokes = colours = 0, strokesWanted = colourWanted = -1; }

private:
    int strokes = 0;
    int colours = 0;
    int strokesWanted = -1;
    int coloursWanted = 1;
    int colourWanted = -1;  // index among the shown colours, kept while a swipe brings it into view
};

}  // namespace Bot
