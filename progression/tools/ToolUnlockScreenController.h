#pragma once
#include <memory>
#include <vector>

#include "core/ui/ScreenView.h"
#include "engine/object/Behaviour.h"
#include "engine/task/TaskScheduler.h"
#include "progression/tools/ToolItemData.h"

namespace Engine {
class Button;
class Sprite;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// The form or drill won on the lucky wheel: claimed for a rewarded advertisement (free in the
// tutorial) or skipped; either way the screen ends on the home screen.
class ToolUnlockScreenController : public Engine::Behaviour {
public:
    static constexpr float LEAVE_TRANSITION_SECONDS = 0.5f;
    static constexpr int FREE_CLAIM_TUTORIAL_INDEX = 2;

    Engine::UIImage* banner = nullptr;
    std::shared_ptr<Engine::Sprite> drillBanner;
    std::shared_ptr<Engine::Sprite> formBanner;
    Engine::Button* claimBtn = nullptr;
    Engine::Button* skipBtn = nullptr;
    Engine::Button* freeBtn = nullptr;
    Engine::UIImage* icon = nullptr;
    ToolItemData myData;
    std::vector<std::shared_ptr<Engine::Sprite>> drillIcons;

    void Init(const ToolItemData& _data);
    std::shared_ptr<Engine::Sprite> GetDrillIcon(int id) const;

    void OnClickClaimAdsButton();
    void OnClickFreeButton();
    void OnClickSkip();
    void OnClickClaimButton();
    void OnClickSkipButton();

    // Whether a rewarded advertisement is out, and whether the screen is on its way out.
    bool waitingForAd() const { return waitingAd; }
    bool isLeaving() const { return leaving; }
    ScreenView View() const;

protected:
    void Awake() override;

private:
    void SetButtonsInteractable(bool value);
    void Leave(bool withInterstitial);

    Engine::TaskHandle iconLoad;
    bool waitingAd = false;
    bool leaving = false;
};

}  // namespace CoreUI
