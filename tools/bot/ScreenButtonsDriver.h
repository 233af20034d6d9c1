#pragma once
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class GameObject;
}

namespace Bot {

// A screen played by its buttons alone: the first of its listed buttons that can be tapped is
// tapped, after a look at the screen. One instance per screen, named as the screen's template is.
class ScreenButtonsDriver : public BotDriver {
public:
    // `buttons` are paths under the screen's object, in the order a player would prefer them.
    ScreenButtonsDriver(std::string screen, std::vector<std::string> buttons, int lookFrames = 40);

    const char* name() const override { return screenName.c_str(); }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    std::string screenName;
    std::vector<std::string> buttonPaths;
    int look;
    Engine::Ref<Engine::GameObject> lookedAt;  // the instance already looked at: its buttons are tapped
};

}  // namespace Bot
