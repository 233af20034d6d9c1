#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// Drill cleaning: the drill is held and led over every dry flake, the burr (which sits up the pen
// from the finger) on each in turn.
class DrillDriver : public BotDriver {
public:
    const char* name() const override { return "NailClean"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override;
};

}  // namespace Bot
