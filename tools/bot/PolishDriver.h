#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// Powder polish: once a powder is confirmed, the finger rubs over the nails row by row, down and
// back, until the polish is on.
class PolishDriver : public BotDriver {
public:
    const char* name() const override { return "NailPolish"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override;
};

}  // namespace Bot
