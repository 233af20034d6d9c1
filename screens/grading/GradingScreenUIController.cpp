/*
 * Grades the finished design, shows the result and pays the player. Init prepares the photograph,
 * the old progress and the hidden buttons, then looks for the next unlock; once its icon load has
 * ended, Show finishes the transition and Reveal runs once. Reveal grades the request, lights the
 * stars, brings in the buttons and slides the progress bar. Either button leads to OnRewardMoney,
 * which stores the pay, plays the coins and then calls LeaveScreen. Delayed callbacks hold Refs,
 * since the screen may be gone when they run.
 */
#include "screens/grading/GradingScreenUIController.h"

#include <cstdlib>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/Config.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/NailDataSO.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/gameplay/HandResultStage.h"
#include "core/gameplay/RequestGrading.h"
#include "core/sound/SoundManager.h"
#include "core/ui/AddressablesManager.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/RequestIcon.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/rewards/RewardEffectController.h"
#include "sdk/HX_Data.h"
#include "sdk/MediationManager.h"

namespace CoreUI {
namespace {

using GamePlay::CustomerRequestType;

DataCore::DataBaseManager* Db() { return DataCore::DataBaseManager::Instance(); }

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

Engine::GameObject* ChildObject(Engine::Transform* parent, int index) {
    // The count is checked first, so a star with only one picture gives null for index 1 instead
    // of reading past its children.
    if (!parent || parent->childCount() <= index) return nullptr;
    return parent->GetChild(index)->gameObject();
}

void Bind(Engine::Button* button, Engine::Ref<GradingScreenUIController> self,
          void (GradingScreenUIController::*click)()) {
    if (!button) return;
    button->onClick().AddListener([self, click] {
        // The click goes through the Ref, so a listener that outlives the screen does nothing.
        if (GradingScreenUIController* screen = self.Get()) (screen->*click)();
    });
}

}  // namespace

void GradingScreenUIController::Awake() {
    // Taken here because ShowPhotograph overwrites the sprite; by the first Init it is the only
    // record of the authored picture.
    if (resultImg) placeholder = resultImg->sprite();
    Engine::Ref<GradingScreenUIController> self(this);
    Bind(adsBtn, self, &GradingScreenUIController::OnClickAdsButton);
    Bind(tksBtn, self, &GradingScreenUIController::OnClickTksButton);
}

void GradingScreenUIController::Init() {
    // Both flags have to be cleared for a new customer: isRevealed left true would make Reveal
    // return at once, and isPaying would make both buttons dead.
    isRevealed = false;
    isPaying = false;
    if (tempImg) tempImg->SetSprite(nullptr);
    Engine::SetShown(loading, false);
    // An empty icon path means that the next picture has not arrived; a path kept from the
    // previous customer would end the wait in WaitingToLoadIcon too early.
    nextProgressData = {};

    if (moneyUI) moneyUI->Show();
    SetButtonsInteractable(true);
    for (Engine::Button* button : {adsBtn, tksBtn})
        if (button) button->transform()->SetLocalScale({0, 0, 0});
    Engine::SetShown(cover, false);

    ShowPhotograph();

    const GameController* game = GameController::Instance();
    const GamePlay::ItemProgressData last = game ? game->lastProgressData : GamePlay::ItemProgressData{};
    // A negative value means there is no earlier progress to start from; the bar is then hidden
    // and SlidingProgress leaves it so.
    if (last.value >= 0) {
        if (!last.icon.empty()) LoadProgressIcon(last.icon);
        PlaceProgressIcon(progressIcon, last.type);
        Engine::SetShown(progressIcon, true);
        if (progressBar) progressBar->SetProgress(last.value, false);
    }
    if (progressBar) Engine::SetShown(progressBar->gameObject(), last.value >= 0);

    Engine::SetShown(RewardPanel(), false);
    Engine::SetShown(missedRequest, false);
    for (Engine::Transform* star : stars) {
        Engine::SetShown(ChildObject(star, 0), true);
        Engine::SetShown(ChildObject(star, 1), false);
    }

    gameObject()->SetActive(true);
    ShowHearts();
    // This comes last because, with nothing left to unlock, it calls Show directly, and without a
    // UIManager that reveals the screen at once. The state set above must be ready by then.
    SetProgressIcon();
}

// The photograph just written, read back; when its write failed, the hand result's own capture; and
// failing both, the placeholder the layout authored, so the frame is never empty.
void GradingScreenUIController::ShowPhotograph() {
    if (!resultImg) return;
    const DataCore::DataBaseManager* db = Db();
    const GameController* game = GameController::Instance();
    const GamePlay::GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    GamePlay::HandResultStage* result = sequencer ? sequencer->handResult.Get() : nullptr;
    // Its files are written off the main thread, and long done by now but for a very slow disk.
    if (result) result->FinishPhotograph();
    std::shared_ptr<Engine::Sprite> photo;
    // With a result stage, the file is read only if its write succeeded; without one there is
    // nothing to ask, so the file is tried anyway. The saved image count picks the path of the
    // latest photograph.
    if (db && (!result || result->PhotographSaved()))
        photo = GameController::LoadSpriteByPath(GameController::GetScreenshotPath(db->GetAmountSavedImage()));
    if (!photo) {
        if (std::shared_ptr<Engine::Texture> capture = result ? result->LastCapture() : nullptr)
            photo = Engine::Sprite::Create(std::move(capture));
    }
    resultImg->SetSprite(photo ? std::move(photo) : placeholder);
}

void GradingScreenUIController::LoadProgressIcon(const std::string& path) {
    GameController* game = GameController::Instance();
    if (game && progressIcon) game->LoadImageStreamingAssets(progressIcon, path);
}

void GradingScreenUIController::PlaceProgressIcon(Engine::UIImage* icon, CustomerRequestType type) {
    // The size and offset need a RectTransform; a missing icon or another kind of transform is
    // left as it is.
    auto* rect = icon ? dynamic_cast<Engine::RectTransform*>(icon->transform()) : nullptr;
    if (!rect) return;
    // Shape and colour pictures need different frames: 180 by 180 moved by (5, 13), or 160 by 160
    // with no offset. Other types keep the current frame.
    if (type == CustomerRequestType::Shape) {
        rect->SetAnchoredPosition({5, 13});
        rect->SetSizeDelta({180, 180});
    } else if (type == CustomerRequestType::Color) {
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({160, 160});
    }
}

void GradingScreenUIController::SetProgressIcon() {
    const DataCore::DataBaseManager* db = Db();
    const int day = db ? db->GetGameDay() : 0;
    // A day of -1 marks that no later unlock was found. Each loop stops at the first id whose
    // unlock day lies after today, so it finds the nearest unlock only while the days do not fall
    // as the ids rise.
    int shapeId = -1;
    int shapeDay = -1;
    for (int i = 1; i <= CONFIG::AMOUNT_NAIL; ++i) {
        const auto shape = GamePlay::DataAssets::LoadNailDataSO(i);
        if (shape && shape->dayUnlock > day) {
            shapeId = shape->id;
            shapeDay = shape->dayUnlock;
            break;
        }
    }
    int powderId = -1;
    int powderDay = -1;
    for (int i = 1; i <= CONFIG::AMOUNT_NORMAL_POWDER_COLOR; ++i) {
        const auto powder = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, i);
        if (powder && powder->dayUnlock > day) {
            powderId = powder->id;
            powderDay = powder->dayUnlock;
            break;
        }
    }
    // A tie goes to the shape.
    const bool useShape = shapeDay > 0 && (powderDay <= 0 || shapeDay <= powderDay);
    // On day 3, a shape due on day 5 and a powder due on day 4 give the powder; if both are due on
    // day 5 the shape wins. With neither, the bar goes and the reveal has no icon to wait for.
    const bool usePowder = !useShape && powderDay > 0;
    if (useShape) {
        SetShapeProgressIcon(shapeId);
        SetProgressValue(shapeDay);
    } else if (usePowder) {
        SetPowderProgressIcon(powderId);
        SetProgressValue(powderDay);
    } else {
        if (progressBar) Engine::SetShown(progressBar->gameObject(), false);
        Show();
    }
}

void GradingScreenUIController::SetShapeProgressIcon(int shapeId) {
    LoadNextIcon(CustomerRequestType::Shape, "ShapeRequestIcons/" + std::to_string(shapeId) + ".png");
}

void GradingScreenUIController::SetPowderProgressIcon(int powderId) {
    LoadNextIcon(CustomerRequestType::Color, "ColorIcons/Powders/Normal/" + std::to_string(powderId) + "/Icon.png");
}

void GradingScreenUIController::LoadNextIcon(CustomerRequestType type, const std::string& path) {
    // The type is stored before the load starts, because WaitingToLoadIcon uses it to place the
    // picture.
    nextProgressData.type = type;
    StartTask(LoadNextIconCorou(path));
}

// The reveal waits for the icon, but not for ever: an icon that cannot be loaded (a missing or
// broken picture runs no completion) would leave the cover up over a screen nobody can leave.
Engine::Task GradingScreenUIController::LoadNextIconCorou(std::string path) {
    // The path is a by-value parameter, so the coroutine owns its copy; the callers build the
    // string as a temporary that is gone while the load is still running.
    GameController* game = GameController::Instance();
    if (game && tempImg) {
        // The path is recorded only on completion, which makes a filled icon field the sign that
        // tempImg holds the picture.
        const std::function<void()> loaded = [this, path] { nextProgressData.icon = path; };
        co_await game->LoadImageStreamingAssetsCorou(tempImg, path, loaded);
    }
    if (nextProgressData.icon.empty())
        Engine::Log::Warning("GradingScreen: the next unlock's icon " + path +
                             " could not be loaded; the grade is shown without it");
    Show();
}

// The count and the day were already moved on with this customer, so the count is how many have
// been served today: 0 right after a day ends.
void GradingScreenUIController::SetProgressValue(int targetDay) {
    const DataCore::DataBaseManager* db = Db();
    const int day = db ? db->GetGameDay() : 0;
    int sum = 0;
    // The sum covers today up to the day before the target. On day 3 with a target of 5, and 3 and
    // 4 customers on those days, it is 7; 2 served today give 2 / 7, about 0.29.
    for (int d = day; d < targetDay; ++d) sum += GameController::GetAmountCustomerByDay(d);
    const int served = db ? db->GetCurrentCustomerToday() : 0;
    // An empty span would divide by zero, so it counts as no progress.
    nextProgressData.value = sum > 0 ? static_cast<float>(served) / static_cast<float>(sum) : 0.0f;
}

void GradingScreenUIController::SetProgressValue(float value) { nextProgressData.value = value; }

void GradingScreenUIController::Show() {
    UIManager* ui = UIManager::Instance();
    Engine::Ref<GradingScreenUIController> self(this);
    auto reveal = [self] {
        if (GradingScreenUIController* screen = self.Get()) screen->Reveal();
    };
    // The reveal is the transition's completion, so stars and tweens do not play behind the cover.
    // Without a UIManager there is no cover to lift and it runs directly.
    if (ui)
        ui->FinishTransition(UNCOVER_SECONDS, reveal);
    else
        reveal();
}

void GradingScreenUIController::Reveal() {
    // Stars, tweens and the rating check must run once per Init, however often Show is called.
    if (isRevealed) return;
    isRevealed = true;
    // Grading comes first because it sets bonusMoney, the amount both buttons pay from.
    CheckRequest();
    // The advertisement button grows from 0.5 to 1.0 seconds and the thanks button from 1.5 to
    // 2.0, so the offer is seen first.
    if (adsBtn) Engine::Tween::Scale(adsBtn->transform(), 1.0f, 0.5f).SetDelay(0.5f);
    if (tksBtn) Engine::Tween::Scale(tksBtn->transform(), 1.0f, 0.5f).SetDelay(1.5f);
    SlidingProgress();

    const DataCore::DataBaseManager* db = Db();
    // The rating view needs a stored status of 0, the remote switch, and at least the configured
    // number of customers in total.
    if (db && db->GetRateViewStatus() == 0 && HalcyraSDK::HX_Data::GetBoolData("rating_popup") &&
        db->GetTotalCustomer() >= HalcyraSDK::HX_Data::GetIntData("rating_location")) {
        if (UIManager* ui = UIManager::Instance()) ui->SpawnRateView();
    }
}

void GradingScreenUIController::CheckRequest() {
    const GameController* game = GameController::Instance();
    const GamePlay::GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    GamePlay::GradedDesign design;
    if (sequencer)
        design = {sequencer->nailData, sequencer->stencilData, sequencer->accessoryData, sequencer->marbleData};
    // Without a game controller the request is None with id -1, and without a sequencer the design
    // stays empty, so grading still has both inputs.
    const GamePlay::CustomerRequestData request =
        game ? game->customerData.request : GamePlay::CustomerRequestData{CustomerRequestType::None, -1};
    if (GamePlay::RequestGrading::IsRequestMet(request, design))
        OnCorrectRequest();
    else
        OnWrongRequest();
}

void GradingScreenUIController::OnCorrectRequest() {
    ShowStars(3);
    ShowReward(true);
}

void GradingScreenUIController::OnWrongRequest() {
    ShowStars(2);
    ShowReward(false);
    // The two stars light after one and two intervals; the bubble's delay is the third interval,
    // where a third star would have come. It is counted from the arrival of the bubble's picture,
    // not from the grading.
    ShowMissedRequest(STAR_INTERVAL * 3);
}

void GradingScreenUIController::ShowMissedRequest(float delay) {
    const GameController* game = GameController::Instance();
    if (!game || !missedRequest) return;
    // The bubble starts flat, so activating it shows nothing until the delayed tween scales it up.
    missedRequest->transform()->SetLocalScale({0, 0, 1});
    Engine::Ref<Engine::GameObject> bubble(missedRequest);
    Engine::Ref<GradingScreenUIController> self(this);
    // Shown only once its picture is there: an empty bubble would say nothing.
    const bool loading = RequestIcon::Load(game->customerData.request, missedRequestIcon, [self, bubble, delay] {
        GradingScreenUIController* screen = self.Get();
        Engine::GameObject* shown = bubble.Get();
        if (!screen || !shown) return;
        shown->SetActive(true);
        screen->Delay(delay, [bubble] {
            if (Engine::GameObject* popping = bubble.Get())
                Engine::Tween::Scale(popping->transform(), Engine::Vec3{1, 1, 1}, MISSED_REQUEST_POP_SECONDS);
        });
    });
    // When no load was started the callback cannot be relied on, so the bubble is put away here.
    if (!loading) Engine::SetShown(missedRequest, false);
}

void GradingScreenUIController::ShowReward(bool isRequestMet) {
    const GameController* game = GameController::Instance();
    // A customer without data counts as an ordinary one for the bonus.
    const bool isVip = game && game->customerData.so && game->customerData.so->isVip;
    // This stays the plain amount even after a rewarded advertisement, which pays twice it without
    // changing the field.
    bonusMoney = GamePlay::RequestGrading::BonusMoney(isRequestMet, isVip);
    if (bonusMoneyTxt) bonusMoneyTxt->SetText(std::to_string(bonusMoney));
    Engine::SetShown(RewardPanel(), true);
}

Engine::GameObject* GradingScreenUIController::RewardPanel() const {
    // The panel is found as the parent of the bonus text, so moving that text in the layout
    // changes which object is shown and hidden.
    Engine::Transform* panel = bonusMoneyTxt ? bonusMoneyTxt->transform()->parent() : nullptr;
    return panel ? panel->gameObject() : nullptr;
}

void GradingScreenUIController::ShowStars(int amount) {
    // The delay grows only with stars that will light: for an amount of 2 and three stars, the
    // first two light after one and two intervals and the third stays empty. The amount is
    // compared with the index, so a null entry among the first ones means one lit star fewer.
    float t = STAR_INTERVAL;
    for (int a = 0; a < static_cast<int>(stars.size()); ++a) {
        Engine::Transform* star = stars[static_cast<std::size_t>(a)];
        if (!star) continue;
        Engine::SetShown(ChildObject(star, 0), true);
        Engine::SetShown(ChildObject(star, 1), false);
        if (a < amount) {
            Engine::Ref<Engine::Transform> lit(star);
            Engine::Ref<GradingScreenUIController> self(this);
            Delay(t, [self, lit] {
                GradingScreenUIController* screen = self.Get();
                if (screen && lit.Get()) screen->LightStar(lit.Get());
            });
            t += STAR_INTERVAL;
        }
        star->gameObject()->SetActive(true);
    }
}

void GradingScreenUIController::LightStar(Engine::Transform* star) {
    Engine::GameObject* empty = ChildObject(star, 0);
    Engine::GameObject* filled = ChildObject(star, 1);
    Engine::SetShown(empty, false);
    if (!filled) return;
    Engine::Transform* shine = filled->transform();
    // Old tweens are killed and the size and angle reset, so the star starts its turn from the
    // same pose each time.
    Engine::Tween::Kill(filled);
    shine->SetLocalScale({1, 1, 1});
    shine->SetLocalEulerAngles({0, 0, 0});
    filled->SetActive(true);
    PlaySound("Star");
    Engine::Ref<Engine::Transform> self(shine);
    // Growing takes 0.5 seconds and shrinking back 0.35, together the 0.85 seconds of the turn
    // below, so both end at the same time.
    Engine::Tween::Scale(shine, 1.45f, 0.5f).OnComplete([self] {
        if (Engine::Transform* grown = self.Get()) Engine::Tween::Scale(grown, 1.0f, 0.35f);
    });
    // -360 is the same pose as 0; the FastBeyond360 mode makes the star travel the full turn
    // instead of standing still.
    Engine::Tween::LocalRotate(shine, {0, 0, -360}, 0.85f, Engine::RotateMode::FastBeyond360);
}

void GradingScreenUIController::ShowHearts() {
    // The two ranges do not overlap, so the hearts count upwards here; the figures are drawn at
    // random and do not depend on the grade.
    const int start = Engine::Random::Range(1500, 2500);
    const int end = Engine::Random::Range(3000, 5000);
    if (heartTxt) heartTxt->SetText(std::to_string(start));
    StartTask(HeartsChanging(HEARTS_SECONDS, start, end));
}

Engine::Task GradingScreenUIController::HeartsChanging(float time, int currentValue, int endValue) {
    co_await Engine::Wait::Seconds(HEARTS_DELAY);
    const int k = std::abs(endValue - currentValue);
    // Equal values leave here, which also keeps k from being a zero divisor in the wait below.
    if (k == 0) co_return;
    // Small distances move by 1 and larger ones by a share of k, so the number of updates stays
    // near HEARTS_STEPS whatever the distance.
    const int step = k < HEARTS_STEPS ? 1 : k / HEARTS_STEPS;
    const int direction = endValue > currentValue ? 1 : -1;
    while (true) {
        const bool reached = direction > 0 ? currentValue >= endValue : currentValue <= endValue;
        // Within one step of the end the text is set to the exact value, so rounding in the step
        // neither overshoots nor stops short.
        if (std::abs(currentValue - endValue) <= step || reached) {
            if (heartTxt) heartTxt->SetText(std::to_string(endValue));
            co_return;
        }
        // Each wait is the step's share of the time: a step of 20 in a distance of 2000 waits a
        // hundredth of it.
        co_await Engine::Wait::Seconds(time / static_cast<float>(k) * static_cast<float>(step));
        currentValue += direction * step;
        if (heartTxt) heartTxt->SetText(std::to_string(currentValue));
    }
}

Engine::Task GradingScreenUIController::PayCountingUp(int from, int to) {
    for (int i = 1; i <= PAY_COUNT_STEPS; ++i) {
        co_await Engine::Wait::Seconds(PAY_COUNT_SECONDS / PAY_COUNT_STEPS);
        // Multiplying before dividing keeps the integer result exact at the end: from 100 to 200
        // the halfway text is 150, and the last step gives 200.
        if (bonusMoneyTxt) bonusMoneyTxt->SetText(std::to_string(from + (to - from) * i / PAY_COUNT_STEPS));
    }
}

void GradingScreenUIController::SlidingProgress() {
    const GameController* game = GameController::Instance();
    const float last = game ? game->lastProgressData.value : -1;
    if (last < 0 || !progressBar) {
        if (progressBar) Engine::SetShown(progressBar->gameObject(), false);
        return;
    }
    Engine::Ref<GradingScreenUIController> self(this);
    Delay(SLIDE_DELAY, [self] {
        GradingScreenUIController* screen = self.Get();
        if (!screen || !screen->progressBar) return;
        ProgressBarUIController* bar = screen->progressBar;
        // The value is read when the delay ends, not when the slide is planned, so it is the one
        // SetProgressValue has stored by then.
        const float v = screen->nextProgressData.value;
        // From JUST_RESTARTED up, the bar slides straight to the new value. A smaller one means
        // that counting has begun again for another unlock, so the branch below first fills the
        // bar to 1, then swaps the icon and restarts at v.
        if (v >= JUST_RESTARTED) {
            bar->SetProgress(
                v, true,
                [self, v] {
                    GradingScreenUIController* s = self.Get();
                    if (!s) return;
                    s->progressBar->SetProgress(v, false);
                    Engine::SetShown(s->progressBar->gameObject(), true);
                },
                SLIDE_FULL_SECONDS);
        } else if (v >= 0) {
            bar->SetProgress(
                1, true,
                [self, v] {
                    GradingScreenUIController* s = self.Get();
                    if (!s) return;
                    // The old icon is hidden and the loading mark shown until WaitingToLoadIcon
                    // has the next picture, so the restarted bar does not carry the icon of the
                    // unlock just reached.
                    Engine::SetShown(s->progressIcon, false);
                    Engine::SetShown(s->loading, true);
                    s->StartTask(s->WaitingToLoadIcon());
                    s->progressBar->SetProgress(v, false);
                    Engine::SetShown(s->progressBar->gameObject(), true);
                },
                SLIDE_FULL_SECONDS);
        } else {
            // A negative value has no next target: the bar fills once and is then hidden.
            bar->SetProgress(
                1, true,
                [self] {
                    GradingScreenUIController* s = self.Get();
                    if (s) Engine::SetShown(s->progressBar->gameObject(), false);
                },
                SLIDE_FULL_SECONDS);
        }
    });
}

// The next icon has arrived once its path is set; its picture is the one tempImg received.
Engine::Task GradingScreenUIController::WaitingToLoadIcon() {
    const std::function<bool()> loaded = [this] { return !nextProgressData.icon.empty(); };
    // Init emptied tempImg, so copying its sprite before the path is set could leave the progress
    // icon blank.
    co_await Engine::Wait::Until(loaded);
    PlaceProgressIcon(progressIcon, nextProgressData.type);
    if (progressIcon && tempImg) progressIcon->SetSprite(tempImg->sprite());
    Engine::SetShown(progressIcon, true);
    Engine::SetShown(loading, false);
}

void GradingScreenUIController::SetButtonsInteractable(bool value) {
    if (adsBtn) adsBtn->SetInteractable(value);
    if (tksBtn) tksBtn->SetInteractable(value);
}

void GradingScreenUIController::OnClickTksButton() {
    if (isPaying) return;
    PlaySound("UI");
    // The buttons go off before the payment starts; isPaying, raised in OnRewardMoney, then covers
    // calls that do not come through them.
    SetButtonsInteractable(false);
    OnRewardMoney(bonusMoney);
}

void GradingScreenUIController::OnClickAdsButton() {
    if (isPaying) return;
    PlaySound("UI");
    SetButtonsInteractable(false);
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    // With no mediation manager there will be no answer, so the buttons are given back here.
    if (!mediation) {
        SetButtonsInteractable(true);
        return;
    }
    Engine::Ref<GradingScreenUIController> self(this);
    mediation->ShowRewarded([self](bool rewarded) {
        GradingScreenUIController* screen = self.Get();
        if (!screen) return;
        // A bonus of 50 pays 100 after a rewarded advertisement. Without the reward nothing is
        // paid yet, and both buttons return so the plain amount can still be taken.
        if (rewarded)
            screen->OnRewardMoney(screen->bonusMoney * 2);
        else
            screen->SetButtonsInteractable(true);
    });
}

// Stored before a coin flies: leaving during the flight loses nothing, and the pending pay is gone
// in the same write, so no later launch pays it again.
void GradingScreenUIController::OnRewardMoney(int amount) {
    if (isPaying) return;
    isPaying = true;
    Engine::SetShown(cover, true);
    DataCore::DataBaseManager* db = Db();
    // Read before the payment, since the coin effect counts from the old balance to the new one.
    const int old = db ? db->GetMoney() : 0;
    if (db) db->PayPending(amount);
    const int now = db ? db->GetMoney() : old + amount;
    // The amount exceeds bonusMoney only on the doubled path, where the bonus text counts up to
    // what is really paid.
    if (amount > bonusMoney) StartTask(PayCountingUp(bonusMoney, amount));
    Engine::Ref<GradingScreenUIController> self(this);
    auto count = [self](float time, int currentValue, int endValue) {
        if (GradingScreenUIController* screen = self.Get()) screen->ChangingMoney(time, currentValue, endValue);
    };
    auto done = [self] {
        GradingScreenUIController* screen = self.Get();
        if (!screen) return;
        screen->Delay(LEAVE_DELAY, [self] {
            if (GradingScreenUIController* s = self.Get()) s->LeaveScreen();
        });
    };
    // Coins fly only if the balance grew and an effect exists. Otherwise the stored balance is
    // shown and done is called directly, so the screen still leaves.
    if (rewardEffect && now > old)
        rewardEffect->StartEffect(old, now, moneyStart, moneyFinish, COIN_COUNT, count, done);
    else {
        ShowMoney();
        done();
    }
}

void GradingScreenUIController::LeaveScreen() {
    if (AddressablesManager* assets = AddressablesManager::Instance()) assets->ReleaseAllAsset2D();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const DataCore::DataBaseManager* db = Db();
    // 0 means the day has just ended and 1 that its first customer was served; the fallback of 2
    // matches neither, so without a database the way leads home.
    const int served = db ? db->GetCurrentCustomerToday() : 2;
    // The wheel follows the first and the last customer of a day, once its screen exists.
    if ((served == 0 || served == 1) && SpawnBindings::IsBound(SpawnSlot::LuckyWheelScreen)) {
        ui->SpawnLuckyWheelScreen();
        return;
    }
    ui->StartTransition(HOME_TRANSITION_SECONDS, [] {
        if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
    });
}

void GradingScreenUIController::ChangingMoney(float time, int currentValue, int endValue) {
    if (moneyUI) moneyUI->StartChangingMoney(time, currentValue, endValue);
}

void GradingScreenUIController::ShowMoney() {
    if (moneyUI) moneyUI->Show();
}

void GradingScreenUIController::Delay(float seconds, std::function<void()> act) {
    // The UIManager runs the delay when there is one, and it can outlive this screen; that is why
    // callers capture Refs and test them. The screen's own task is used otherwise.
    if (UIManager* ui = UIManager::Instance())
        ui->StartDelayAction(seconds, std::move(act));
    else
        StartTask(DelayTask(seconds, std::move(act)));
}

Engine::Task GradingScreenUIController::DelayTask(float seconds, std::function<void()> act) {
    // A delay of zero or less skips the wait and acts straight away.
    if (seconds > 0) co_await Engine::Wait::Seconds(seconds);
    if (act) act();
}

ScreenView GradingScreenUIController::View() const {
    ScreenView view;
    view.name = "GradingScreen";
    // Paying is tested first because isRevealed is still true during the payment.
    view.phase = isPaying ? "paying" : isRevealed ? "waiting for the player" : "revealing";
    view.buttons = {ButtonView::Of("ThanksButton", tksBtn), ButtonView::Of("AdsButton", adsBtn)};
    // A star is lit when its second picture (the filled one) shows.
    int lit = 0;
    // Counts what is showing now, so during the reveal the figure rises star by star.
    for (const Engine::Transform* star : stars)
        if (star && star->childCount() > 1 && star->GetChild(1)->gameObject()->activeSelf()) ++lit;
    view.figures = {{"stars", lit}, {"pay", bonusMoney}, {"coins", moneyUI ? moneyUI->shownValue() : 0}};
    return view;
}

}  // namespace CoreUI
