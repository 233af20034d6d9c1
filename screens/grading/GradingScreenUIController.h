#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ItemProgressData.h"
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

namespace CoreUI {

class MoneyUIController;
class ProgressBarUIController;
class RewardEffectController;

// The grading screen after the hand result: the photograph, two or three stars against the request,
// what she asked for when it was missed, a count of hearts, the progress towards the next shape or powder colour, and the pay, taken as it
// is or doubled by a rewarded advertisement. The pay was stored as pending with the customer; paying
// hands it to the money and clears it in one write.
class GradingScreenUIController : public Engine::Behaviour {
public:
    static constexpr float UNCOVER_SECONDS = 0.35f;
    static constexpr float STAR_INTERVAL = 0.5f;
    static constexpr float HEARTS_SECONDS = 1.5f;
    static constexpr int HEARTS_STEPS = 25;
    static constexpr float PAY_COUNT_SECONDS = 0.6f;
    static constexpr float MISSED_REQUEST_POP_SECONDS = 0.35f;
    static constexpr int PAY_COUNT_STEPS = 20;
    static constexpr float HEARTS_DELAY = 0.5f;
    static constexpr float SLIDE_DELAY = 0.5f;
    static constexpr float SLIDE_FULL_SECONDS = 1.5f;
    // Below this the next value counts as a bar that has just restarted.
    static constexpr float JUST_RESTARTED = 0.02f;
    static constexpr int COIN_COUNT = 25;
    static constexpr float LEAVE_DELAY = 0.8f;
    static constexpr float HOME_TRANSITION_SECONDS = 0.5f;

    MoneyUIController* moneyUI = nullptr;
    ProgressBarUIController* progressBar = nullptr;
    Engine::UIImage* progressIcon = nullptr;
    Engine::UIImage* tempImg = nullptr;
    Engine::Button* adsBtn = nullptr;
    Engine::Button* tksBtn = nullptr;
    Engine::Text* heartTxt = nullptr;
    Engine::Text* bonusMoneyTxt = nullptr;
    std::vector<Engine::Transform*> stars;
    Engine::GameObject* cover = nullptr;
    RewardEffectController* rewardEffect = nullptr;
    Engine::Transform* moneyStart = nullptr;
    Engine::Transform* moneyFinish = nullptr;
    GamePlay::ItemProgressData nextProgressData;
    Engine::GameObject* loading = nullptr;
    Engine::UIImage* resultImg = nullptr;
    // Beside the stars when her request was missed: what she asked for, in her bubble's picture, so
    // the player sees why the third star stays dark. Optional.
    Engine::GameObject* missedRequest = nullptr;
    Engine::UIImage* missedRequestIcon = nullptr;
    int bonusMoney = 0;

    void Init();
    void Show();
    void OnClickAdsButton();
    void OnClickTksButton();
    void OnRewardMoney(int amount);
    void ChangingMoney(float time, int currentValue, int endValue);
    void ShowMoney();

    void SetProgressIcon();
    void SetShapeProgressIcon(int shapeId);
    void SetPowderProgressIcon(int powderId);
    void SetProgressValue(int targetDay);
    void SetProgressValue(float value);
    void SlidingProgress();

    void ShowStars(int amount);
    void CheckRequest();
    void OnCorrectRequest();
    void OnWrongRequest();

    void ShowHearts();
    Engine::Task HeartsChanging(float time, int currentValue, int endValue);
    // The pay shown under the stars counts up to what is paid (320 to 640 after the advertisement),
    // while the coins fly.
    Engine::Task PayCountingUp(int from, int to);
    Engine::Task WaitingToLoadIcon();

    // Whether the grade has been revealed, and whether a button has been pressed to pay.
    bool revealed() const { return isRevealed; }
    // Phase ("revealing", "waiting for the player", "paying"), the Thanks and Ads buttons, and the
    // figures "stars" (lit now), "pay" (before any doubling) and "coins" (on the counter now).
    ScreenView View() const;
    bool paying() const { return isPaying; }

protected:
    void Awake() override;

private:
    void Reveal();
    void LightStar(Engine::Transform* star);
    void ShowReward(bool isRequestMet);
    // The parent of bonusMoneyTxt.
    Engine::GameObject* RewardPanel() const;
    void ShowPhotograph();
    void LoadProgressIcon(const std::string& path);
    void LoadNextIcon(GamePlay::CustomerRequestType type, const std::string& path);
    Engine::Task LoadNextIconCorou(std::string path);
    static void PlaceProgressIcon(Engine::UIImage* icon, GamePlay::CustomerRequestType type);
    void SetButtonsInteractable(bool value);
    // Pops the missed request's picture in once the stars have lit.
    void ShowMissedRequest(float delay);
    void Delay(float seconds, std::function<void()> act);
    Engine::Task DelayTask(float seconds, std::function<void()> act);
    void LeaveScreen();

    // The layout's own picture, kept for a photograph that cannot be shown.
    std::shared_ptr<Engine::Sprite> placeholder;
    bool isRevealed = false;
    bool isPaying = false;
};

}  // namespace CoreUI
