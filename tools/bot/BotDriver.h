#pragma once
#include <optional>

#include "tools/bot/BotContext.h"
#include "tools/bot/Gesture.h"

namespace Bot {

// Plays one screen, popup or station the way a person would: it looks at what is shown and says
// what the finger does next. The autoplayer asks the drivers in order and the first that wants what
// is shown plays it.
class BotDriver {
public:
    virtual ~BotDriver() = default;
    // The screen's or station's name, as the summary lists what was played.
    virtual const char* name() const = 0;
    // Whether what is shown now is this driver's to play.
    virtual bool Wants() = 0;
    // The next gesture, or nothing while the game is still on its way (an animation, a load).
    virtual std::optional<Gesture> Plan(BotContext& context) = 0;
    // A figure that moves while the game makes headway under this driver (flakes left, powder
    // rubbed, nails filed); the autoplayer counts a change as progress.
    virtual double Progress() { return 0; }
    // A new customer's hand is up: forget what was chosen for the last one.
    virtual void NewCustomer() {}
};

}  // namespace Bot
