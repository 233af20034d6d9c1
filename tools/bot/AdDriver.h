#pragma once
#include "tools/bot/BotDriver.h"

namespace Bot {

// A full-screen advertisement: watched to the end, then closed with its close button (when the
// local service is set to finish by itself, it has gone before that).
class AdDriver : public BotDriver {
public:
    const char* name() const override { return "AdvertisementOverlay"; }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;
};

}  // namespace Bot
