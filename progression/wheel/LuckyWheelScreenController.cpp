/*
 * Runs one spin of the wheel from the tap to the handing on of the prize. Init rewinds the wheel
 * and fills its slots from the player's stored unlocks. A tap starts the Spinning task, which
 * draws the landing, turns the wheel to it, reads the slot back from the final angle and passes
 * that slot's data to Reward. The phase moves from Ready through Spinning and Settling to
 * Rewarded, and it is what stops a second spin or a second payout.
 */
#include "progression/wheel/LuckyWheelScreenController.h"

#include <functional>
#include <string>

#include "core/database/DataBaseManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/Wait.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "progression/wheel/LuckyLightItem.h"
#include "progression/wheel/LuckyWheelItem.h"
#include "progression/wheel/WheelSpin.h"

namespace CoreUI {
namespace {

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

}  // namespace

void LuckyWheelScreenController::Awake() {
    Engine::Ref<LuckyWheelScreenController> self(this);
    if (spinBtn)
        spinBtn->onClick().AddListener([self] {
            if (LuckyWheelScreenController* wheel = self.Get()) wheel->OnClickSpinButton();
        });
}

void LuckyWheelScreenController::Init() {
    // A spin still running from an earlier opening is stopped before the phase is reset; otherwise
    // it could go on to reward a prize in the new round.
    StopTask(spinTask);
    spinTask = {};
    spinPhase = Phase::Ready;
    landed = -1;
    handedPrize = {};
    if (rotater) {
        // The turn is killed before the angle is zeroed, since a live tween would write its own
        // angle over it.
        Engine::Tween::Kill(rotater);
        rotater->SetLocalEulerAngles({0, 0, 0});
    }
    gameObject()->SetActive(true);
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    std::array<ToolItemData, WheelSpin::SLOT_COUNT> table{};
    if (db) table = WheelSpin::SlotTable(*db);
    for (std::size_t k = 0; k < items.size(); ++k) {
        LuckyWheelItem* item = items[k];
        if (!item) continue;
        // Only the first six items have a prize; further ones in the layout are switched off.
        if (k >= table.size()) {
            item->gameObject()->SetActive(false);
            continue;
        }
        // The wheel has to be set first, because a drill slot asks it for an icon during Init.
        item->SetWheel(this);
        item->Init(table[k]);
    }
    if (spinBtn) spinBtn->SetInteractable(true);
    for (std::size_t i = 0; i < lightItems.size(); ++i)
        if (lightItems[i]) lightItems[i]->Init(static_cast<int>(i));
}

std::shared_ptr<Engine::Sprite> LuckyWheelScreenController::GetDrillIcon(int id) const {
    // Drill ids start at 1 while the vector starts at 0, so id 2 reads drillIcons[1]. An id
    // outside the list logs a warning and yields null.
    if (id >= 1 && id <= static_cast<int>(drillIcons.size())) return drillIcons[static_cast<std::size_t>(id - 1)];
    Engine::Log::Warning("____________Drill icon null!!!");
    return nullptr;
}

void LuckyWheelScreenController::OnClickSpinButton() {
    // The phase is the real guard, as spinBtn may be null and this method is public.
    if (spinPhase != Phase::Ready) return;
    PlaySound("UI");
    if (spinBtn) spinBtn->SetInteractable(false);
    spinPhase = Phase::Spinning;
    spinTask = StartTask(Spinning());
}

// One task from the tap to the prize, on this screen: released with the screen, it hands nothing on.
Engine::Task LuckyWheelScreenController::Spinning() {
    // The result is settled before the wheel moves; the turn only plays towards it. A landing of
    // -30 gives a target of -1440 + 30 = -1410 degrees, which is 30 within one turn and so slot 5.
    const int landing = WheelSpin::DrawLanding();
    if (rotater) {
        Engine::Tween::Kill(rotater);
        // The whole distance, four turns and the landing, not the short way to the same angle.
        Engine::TweenHandle turn =
            Engine::Tween::LocalRotate(rotater, {0, 0, WheelSpin::TargetAngle(landing)}, WheelSpin::SPIN_SECONDS,
                                       Engine::RotateMode::FastBeyond360)
                .SetEase(Engine::Ease::OutQuad);
        const std::function<bool()> turning = [turn] { return turn.IsActive(); };
        co_await Engine::Wait::While(turning);
    }
    spinPhase = Phase::Settling;
    co_await Engine::Wait::Seconds(WheelSpin::SETTLE_SECONDS);
    // The transform keeps the angle as it was turned, four turns and more; the pointer reads it
    // within one turn.
    const float angle = rotater ? rotater->localEulerAngles().z : WheelSpin::TargetAngle(landing);
    landed = WheelSpin::SlotAt(angle);
    const std::size_t slot = static_cast<std::size_t>(landed);
    // An index past the list or an empty entry gives a default ToolItemData instead of reading a
    // slot that is not there.
    const ToolItemData prizeData = slot < items.size() && items[slot] ? items[slot]->GetData() : ToolItemData();
    Reward(prizeData);
}

void LuckyWheelScreenController::Reward(const ToolItemData& data) {
    if (spinPhase == Phase::Rewarded) return;
    // Raised before any screen is spawned or coin credited, so a repeated call finds the prize
    // already handed on.
    spinPhase = Phase::Rewarded;
    handedPrize = data;
    UIManager* ui = UIManager::Instance();
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    switch (data.type) {
        case ToolItemType::Coin:
            if (db) {
                db->AdvanceTutIndexFrom(COIN_TUTORIAL_INDEX);
                // Credited here, once per prize, in one write: the coin screen only shows the amount,
                // so opening it again pays nothing and leaving it by any way keeps the coins.
                db->AddMoney(data.id);
                Engine::Log::Info(std::string(WON_LOG_PREFIX) + std::to_string(data.id) + " coins");
            }
            if (ui) ui->SpawnLuckyCoinScreen(data.id);
            break;
        case ToolItemType::Drill:
        case ToolItemType::Form:
            if (ui) ui->SpawnToolUnlockScreen(data);
            break;
        // A prize that is neither coins nor a tool has no screen of its own, so the player is
        // taken home rather than left on a spent wheel.
        default: {
            if (!ui) break;
            Engine::Ref<LuckyWheelScreenController> self(this);
            ui->StartTransition(HOME_TRANSITION_SECONDS, [self] {
                if (!self.Get()) return;
                if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
            });
            break;
        }
    }
}

ScreenView LuckyWheelScreenController::View() const {
    ScreenView view;
    view.name = "LuckyWheelScreen";
    switch (spinPhase) {
        case Phase::Ready: view.phase = "ready"; break;
        case Phase::Spinning: view.phase = "spinning"; break;
        case Phase::Settling: view.phase = "settling"; break;
        case Phase::Rewarded: view.phase = "prize handed on"; break;
    }
    view.buttons = {ButtonView::Of("SpinButton", spinBtn)};
    view.figures = {{"landed", landed}};
    return view;
}

}  // namespace CoreUI
