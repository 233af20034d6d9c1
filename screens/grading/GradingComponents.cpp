/*
 * Makes the grading screen available to templates and to the UI manager. The registration names
 * the members a template can fill, and the slot binding ties the spawn slot to UIManager's pointer
 * and to Init, then publishes the live screen's view.
 */
#include "screens/grading/GradingComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/grading/GradingScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/rewards/RewardEffectController.h"

namespace CoreUI {

void RegisterGradingComponents() {
    using Engine::ComponentRegistry;
    using G = GradingScreenUIController;
    // Each string is the key a template uses for that member, so the two have to change together.
    // Flags, bonusMoney and the progress data are not listed, because the controller sets them
    // itself while it runs.
    ComponentRegistry::Register<G>("GradingScreenUIController")
        .Field("moneyUI", &G::moneyUI)
        .Field("progressBar", &G::progressBar)
        .Field("progressIcon", &G::progressIcon)
        .Field("tempImg", &G::tempImg)
        .Field("adsBtn", &G::adsBtn)
        .Field("tksBtn", &G::tksBtn)
        .Field("heartTxt", &G::heartTxt)
        .Field("bonusMoneyTxt", &G::bonusMoneyTxt)
        .Field("stars", &G::stars)
        .Field("cover", &G::cover)
        .Field("rewardEffect", &G::rewardEffect)
        .Field("moneyStart", &G::moneyStart)
        .Field("moneyFinish", &G::moneyFinish)
        .Field("loading", &G::loading)
        .Field("resultImg", &G::resultImg)
        .Field("missedRequest", &G::missedRequest)
        .Field("missedRequestIcon", &G::missedRequestIcon);
}

void BindGradingScreenSlot() {
    UIManager::BindScreen(SpawnSlot::GradingScreenUI, &UIManager::gradingScrUI, &GradingScreenUIController::Init);
    ScreenViews::PublishLive(SpawnSlot::GradingScreenUI, &UIManager::gradingScrUI);
}

}  // namespace CoreUI
