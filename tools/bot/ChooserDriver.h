#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// The decoration chooser: the decoration the customer asked for when the plan fulfils her request,
// otherwise the one given least so far, so that every decoration comes round.
class ChooserDriver : public BotDriver {
public:
    const char* name() const override { return "ChooseNailOptionPopup"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    void NewCustomer() override { decided = false; }

private:
    bool decided = false;
};

}  // namespace Bot
