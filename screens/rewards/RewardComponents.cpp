/*
 * Ties the template names of the coin counter and the coin burst to their classes and to the
 * pointers a template may fill.
 */
#include "screens/rewards/RewardComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/rewards/RewardEffectController.h"
#include "screens/rewards/RewardEffectItem.h"

namespace CoreUI {

void RegisterRewardComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<MoneyUIController>("MoneyUIController").Field("moneyTxt", &MoneyUIController::moneyTxt);
    ComponentRegistry::Register<RewardEffectItem>("RewardEffectItem").Field("myRect", &RewardEffectItem::myRect);
    // The callbacks, values and fan state stay out: StartEffect and RandomItemPos set them for
    // each burst.
    ComponentRegistry::Register<RewardEffectController>("RewardEffectController")
        .Field("tempRect", &RewardEffectController::tempRect)
        .Field("lstItem", &RewardEffectController::lstItem);
}

}  // namespace CoreUI
