#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// The shape and powder chooser: a shape, then a powder, each the one asked for when the plan
// fulfils the request; the Done button when it shows.
class PolishPopupDriver : public BotDriver {
public:
    const char* name() const override { return "NailPolishPopup"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
    void NewCustomer() override { shapeWanted = powderWanted = -1; }

private:
    int shapeWanted = -1;
    int powderWanted = -1;
};

}  // namespace Bot
