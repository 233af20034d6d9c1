#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// Filing: the finger is held down while the file works nail by nail, and lifted when the last nail
// is done.
class FilingDriver : public BotDriver {
public:
    const char* name() const override { return "NailFile"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    double Progress() override;
};

}  // namespace Bot
