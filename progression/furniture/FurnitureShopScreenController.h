#pragma once
#include <functional>

#include "core/data/FurnitureUpgradeType.h"
#include "core/ui/ScreenView.h"
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class Transform;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class FurnitureUpgradeItem;
class MoneyUIController;
class ParlourView;
class UIGuideController;

// The furniture shop: the parlour at its levels and one upgrade button per track. It opens from the
// home screen (back button) or at the end of a day (new-day button); both lead home. At the
// tutorial's upgrade step it points at the free first wall, and any upgrade taken then moves the
// tutorial on. Every reference is optional.
class FurnitureShopScreenController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    static constexpr int UPGRADE_TUTORIAL_INDEX = 4;
    static constexpr float GUIDE_SECONDS = 0.3f;
    static constexpr float GUIDE_PUT_BACK_SECONDS = 0.25f;
    static constexpr float MONEY_SECONDS = 1.0f;
    static constexpr float EXIT_SECONDS = 0.5f;
    static constexpr float VFX_SECONDS = 0.6f;

    // The room at the stored levels, drawn by the home screen's rule.
    ParlourView* parlour = nullptr;
    MoneyUIController* moneyUI = nullptr;
    FurnitureUpgradeItem* interiorItem = nullptr;
    FurnitureUpgradeItem* wallItem = nullptr;
    FurnitureUpgradeItem* floorItem = nullptr;
    // Particles draw in the world, under the interface, so the burst after an upgrade is an
    // interface picture that pops and fades.
    Engine::UIImage* vfx = nullptr;
    Engine::Button* backBtn = nullptr;
    Engine::Button* newdayBtn = nullptr;
    Engine::Transform* upgradeTrans = nullptr;
    UIGuideController* guide = nullptr;

    void Init(bool isNewDay);
    void SetData();
    // A button has stored a new level: the tutorial's upgrade step is done, the screen is redrawn
    // and the burst plays.
    void OnUpgradeComplete();
    // A button was tapped: a guide on show is cancelled, and the wall button goes back in its row
    // a moment later.
    void OnItemClicked();
    void SetDefaultWallButtonTrans();
    void StartGuidingWallBtn();
    void ShowMoney();
    void ChangingMoney(float time, int currentValue, int endValue);
    void OnClickBackButton();
    void OnClickNewDayButton();

    bool isNewDay() const { return newDay; }
    bool IsGuideShowing() const;
    // Once an exit has been pressed: the screen waits to be covered and replaced.
    bool isLeaving() const { return leaving; }

    // Delays that run on this screen, and so end with it.
    void StartDelayAction(float time, CallBack act);

    // What the shop shows: its exits and upgrade cards, and for each track ("wall", "floor",
    // "interior") its level, its next price (-1 at the highest) and how the next level is taken
    // ("<track> free", "<track> coins", "<track> ads": 1 for the badge shown).
    ScreenView View() const;

protected:
    void Awake() override;

private:
    Engine::Task DelayByTime(float time, CallBack act);
    void Leave(const char* sound);
    void PlayVfx();

    bool newDay = false;
    bool leaving = false;
};

}  // namespace CoreUI
