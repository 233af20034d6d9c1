#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ScreenView.h"
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UIImage;
}  // namespace Engine

namespace GamePlay {
class SkeletonGraphicController;
}

namespace CoreUI {

class ParlourView;
class ProgressBarUIController;
class UIGuideController;

// The parlour between customers: the day, the wall, floor and interior at their levels, the coins,
// a marker per customer of the day, the progress towards the next unlock, the shop badges, and the
// next customer walking in with her request. Choosing that request happens here too (RequestChoice),
// each time the screen opens and each time a VIP is let go.
//
// Every reference is optional: a template without a widget simply goes without it.
class HomeScreenUIController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    static constexpr float OUT_SECONDS = 1.5f;
    static constexpr float BUTTONS_DELAY = 2.0f;
    static constexpr float BUBBLE_DELAY = 2.0f;
    static constexpr float BUBBLE_POP_SECONDS = 0.75f;
    static constexpr float BUBBLE_SCALE = 1.2f;
    static constexpr float GUIDE_SECONDS = 0.3f;
    static constexpr float NOTICE_SECONDS = 1.6f;
    static constexpr float PARKED_Y = 2500;
    static constexpr int HACK_COINS = 1000;

    // The wall, floor and interior objects at the stored levels, drawn as the furniture shop's
    // preview draws them.
    ParlourView* parlour = nullptr;

    Engine::Button* settingBtn = nullptr;
    Engine::Button* startBtn = nullptr;
    Engine::Button* furnitureShopBtn = nullptr;
    Engine::Button* nailShopBtn = nullptr;
    Engine::Button* toolShopBtn = nullptr;
    Engine::Button* vipBtn = nullptr;
    Engine::Button* tksBtn = nullptr;
    Engine::Button* hackcoinBtn = nullptr;
    Engine::Button* hackdayBtn = nullptr;
    Engine::GameObject* taptostartGO = nullptr;
    Engine::Transform* buttonsTrans = nullptr;

    // The coin counter's figure.
    Engine::Text* moneyTxt = nullptr;
    ProgressBarUIController* progressBar = nullptr;
    Engine::UIImage* progressIcon = nullptr;
    Engine::UIImage* requestIcon = nullptr;
    Engine::RectTransform* requestRect = nullptr;
    Engine::UIImage* requestBg = nullptr;
    Engine::GameObject* furnitureUpgrade = nullptr;
    Engine::GameObject* nailUpgrade = nullptr;
    Engine::GameObject* toolUpgrade = nullptr;
    Engine::Text* dayTxt = nullptr;
    std::vector<Engine::UIImage*> hands;
    std::shared_ptr<Engine::Sprite> completedHand, inprogressHand, unlockAllSp;
    GamePlay::SkeletonGraphicController* customer = nullptr;
    UIGuideController* guide = nullptr;

    void Init();

    void OnClickSettingButton();
    void OnClickStartButton();
    void OnClickFurnitureShopBtn();
    void OnClickNailShopBtn();
    void OnClickToolShopBtn();
    // Asks for a rewarded advertisement; OnClickVIPButton serves her once it was watched.
    void OnClickVIPAdsButton();
    void OnClickVIPButton();
    // Lets the VIP go: she walks out and the next customer of the day walks in.
    void OnClickThanksButton();
    void OnClickHackCoinButton();
    void OnClickHackDayButton();

    void SetProgressIcon();
    void SetShapeProgressIcon(int shapeId);
    void SetPowderProgressIcon(int powderId);
    void SetProgressValue(int targetDay);
    void SetProgressValue(float value, bool isSliding, CallBack act);
    void SetHandsIcon();
    void CheckToolUpgrade();
    void CheckFurnitureUpgrade();
    void ShowRequest();
    void CheckCustomerAnim();
    void CheckVIPCustomer();
    void StartGuidingFurnitureBtn();
    void StartGuidingTapStart();
    void ShowMoney();

    // Delays that run on this screen, and so end with it.
    void StartDelayAction(float time, CallBack act);
    void StartDelayAction(int frame, CallBack act);

    bool IsGuideShowing() const;
    // True while a press has started the customer and the screen waits to be replaced.
    bool isStarting() const { return starting; }
    // Phase ("customer arriving", "waiting for the player", "starting"), every button of the
    // parlour, and the figures "day" and "vip" (1 when the customer is a VIP).
    ScreenView View() const;

protected:
    void Awake() override;

private:
    Engine::Task DelayByTime(float time, CallBack act);
    Engine::Task DelayByFrame(int frame, CallBack act);
    // The shop or popup of `slot` when its screen exists, else a short notice that it is on its way.
    void OpenOrNotice(int slot, const std::string& notice, const CallBack& open);
    void ShowNotice(const std::string& text);
    void StartCustomer();
    void LoadCurrentCustomer();
    void ParkCustomer();
    void MoveCustomer(float y);
    void WalkIn();
    bool IsCurrentScreen() const;

    bool starting = false;
    bool waitingAd = false;
};

}  // namespace CoreUI
