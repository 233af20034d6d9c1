#pragma once
#include <memory>
#include <vector>

#include "core/ui/ScreenView.h"
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "progression/tools/ToolItemData.h"

namespace Engine {
class Button;
class Sprite;
class Transform;
}  // namespace Engine

namespace CoreUI {

class LuckyLightItem;
class LuckyWheelItem;

// The lucky wheel after the first and the last customer of a day: one free spin over six prizes,
// which lands by weighted chance and hands its prize on (coins to the lucky coin screen, a tool to
// the tool unlock screen).
class LuckyWheelScreenController : public Engine::Behaviour {
public:
    static constexpr float HOME_TRANSITION_SECONDS = 0.5f;
    static constexpr int COIN_TUTORIAL_INDEX = 2;
    // Logged with the amount once a coin prize is credited, so a run's log tells what was won.
    static constexpr const char* WON_LOG_PREFIX = "Lucky wheel: won ";

    enum class Phase { Ready, Spinning, Settling, Rewarded };

    Engine::Button* spinBtn = nullptr;
    Engine::Transform* rotater = nullptr;
    std::vector<LuckyWheelItem*> items;
    std::vector<std::shared_ptr<Engine::Sprite>> drillIcons;
    std::vector<LuckyLightItem*> lightItems;

    void Init();
    std::shared_ptr<Engine::Sprite> GetDrillIcon(int id) const;
    // Hands the prize on, once per opening of the wheel: a second call does nothing.
    void Reward(const ToolItemData& data);
    void OnClickSpinButton();

    Phase phase() const { return spinPhase; }
    // The slot the last spin landed on (-1 before one has), and the prize it handed on.
    int landedSlot() const { return landed; }
    const ToolItemData& prize() const { return handedPrize; }
    ScreenView View() const;

protected:
    void Awake() override;

private:
    Engine::Task Spinning();

    Engine::TaskHandle spinTask;
    Phase spinPhase = Phase::Ready;
    int landed = -1;
    ToolItemData handedPrize;
};

}  // namespace CoreUI
