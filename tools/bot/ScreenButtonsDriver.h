#pragma once
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Bot {

// A screen played by its buttons alone: the first of its listed buttons that can be tapped is
// tapped, after a look at it. One instance per screen, named as the screen's template is; it wants
// the screen only while one of its buttons can be tapped.
class ScreenButtonsDriver : public BotDriver {
public:
    // `buttons` are paths under the screen's object, in the order a player would prefer them; the
    // screen is looked for under the screen and popup layers and the customer's stage.
    ScreenButtonsDriver(std::string screen, std::vector<std::string> buttons, int lookFrames = 40);

    const char* name() const override { return screenName.c_str(); }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Button* Tappable() const;

    std::string screenName;
    std::vector<std::string> buttonPaths;
    int look;
    Engine::Ref<Engine::GameObject> lookedAt;  // the button already looked at: it is tapped next
};

}  // namespace Bot
