#include "progression/wheel/LuckyLightItem.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/Wait.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void LuckyLightItem::Init(int index) {
    Show(index % 2 == 0);
    transform()->SetLocalEulerAngles({0, 0, static_cast<float>(index) * STEP_DEGREES});
    gameObject()->SetActive(true);
    StopTask(blink);
    blink = StartTask(Blinking());
}

void LuckyLightItem::Show(bool whiteNow) {
    showingWhite = whiteNow;
    if (icon) icon->SetSprite(whiteNow ? white : orange);
}

// Real time: the ring goes on blinking while a held gesture or an advertisement freezes the game.
Engine::Task LuckyLightItem::Blinking() {
    co_await Engine::Wait::NextFrame();
    for (;;) {
        co_await Engine::Wait::RealSeconds(BLINK_SECONDS);
        Show(!showingWhite);
    }
}

}  // namespace CoreUI
