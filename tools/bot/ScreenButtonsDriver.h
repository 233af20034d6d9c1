#pragma once
#include <string>
#include <vector>

#include "core/ui/ScreenView.h"
#include "engine/object/Object.h"
#include "tools/bot/BotDriver.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Bot {

// A screen played by its buttons alone: the first of its listed buttons that can be tapped is
// tapped, after a look at it. One instance per screen, named as the screen's template is; it reads
// the screen's published view and wants the screen only while one of its buttons can be tapped.
class ScreenButtonsDriver : public BotDriver {
public:
    // `buttons` are names in the view of the screen in `slot`, in the order a player would prefer them.
    ScreenButtonsDriver(std::string screen, CoreUI::SpawnSlot slot, std::vector<std::string> buttons,
                        int lookFrames = 40);

    const char* name() const override { return screenName.c_str(); }
    bool Wants() override;
    std::optional<Gesture> Plan(BotContext& context) override;

private:
    Engine::Button* Tappable() const;

    std::string screenName;
    CoreUI::SpawnSlot screenSlot;
    std::vector<std::string> buttonNames;
    int look;
    Engine::Ref<Engine::GameObject> lookedAt;  // the button already looked at: it is tapped next
};

}  // namespace Bot
