/*
 * Fills one slot of the wheel from a ToolItemData. Init hides all three pictures and then shows
 * the one that matches the prize type: coins and drills at once, a form only when its image has
 * been loaded. The stored data is what the wheel later reads back through GetData as the prize.
 */
#include "progression/wheel/LuckyWheelItem.h"

#include <string>

#include "core/game/ImageLoading.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/wheel/LuckyWheelScreenController.h"

namespace CoreUI {

void LuckyWheelItem::SetWheel(LuckyWheelScreenController* wheel) {
    wheelScreen = Engine::Ref<LuckyWheelScreenController>(wheel);
}

void LuckyWheelItem::Init(const ToolItemData& data) {
    myData = data;
    // A load left from an earlier Init is stopped first, so it cannot bring up a form over the new
    // prize.
    StopTask(formLoad);
    formLoad = {};
    Engine::SetShown(coinGO, false);
    Engine::SetShown(drill, false);
    Engine::SetShown(form, false);
    gameObject()->SetActive(true);
    switch (myData.type) {
        case ToolItemType::Form:
            // A missing picture leaves the slot without its image; the prize is still awarded.
            if (form) {
                Engine::Ref<LuckyWheelItem> self(this);
                // The prize is copied so that the completion can compare it with myData; a picture
                // asked for an earlier prize then stays hidden.
                const ToolItemData asked = myData;
                formLoad = StartTask(ImageLoading::StreamingAssetsCorou(
                    Engine::Ref<Engine::UIImage>(form), "FullForms/" + std::to_string(myData.id) + ".png",
                    [self, asked] {
                        LuckyWheelItem* item = self.Get();
                        if (item && item->myData == asked) Engine::SetShown(item->form, true);
                    }));
            }
            break;
        case ToolItemType::Drill:
            if (drill) {
                const LuckyWheelScreenController* wheel = wheelScreen.Get();
                drill->SetSprite(wheel ? wheel->GetDrillIcon(myData.id) : nullptr);
            }
            Engine::SetShown(drill, true);
            break;
        case ToolItemType::Coin:
            // For coins the id field carries the amount, so an id of 150 is shown as "150".
            if (coinTxt) coinTxt->SetText(std::to_string(myData.id));
            Engine::SetShown(coinGO, true);
            break;
        default: break;
    }
}

}  // namespace CoreUI
