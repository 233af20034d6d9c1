/*
 * Plays one praise picture as a tweened banner that ends by hiding itself. Show resets the
 * picture, places it at the low end of its path and starts fade, scale and rise together; when the
 * rise ends, a delayed call leads to Hide. Show and Hide both stop earlier tweens first, so Show
 * may be called again while a banner is up.
 */
#include "screens/hud/CongratsUIController.h"

#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void CongratsUIController::Show() {
    if (!myImg) return;
    Engine::RectTransform* rect = myImg->rectTransform();
    Engine::Tween::Kill(rect);
    Engine::Tween::Kill(myImg);
    // The linger timer is targeted at the game object, so this stops an old timer that would
    // otherwise hide the new banner early.
    Engine::Tween::Kill(gameObject());
    if (!congrats.empty())
        myImg->SetSprite(
            Engine::SpriteStore::Load(congrats[Engine::Random::Range(0, static_cast<int>(congrats.size()))]));
    myImg->SetColor(Engine::Color{1, 1, 1, 0});
    rect->SetLocalScale({0, 0, 1});

    const UIManager* ui = UIManager::Instance();
    // With a height of 2400 the scale is 1.25, so the path runs from y 250 to 843.75.
    const float heightScale = (ui ? ui->UI_Height : 1920.0f) / 1920.0f;
    startPos = {0, heightScale * START_Y};
    endPos = {0, heightScale * END_Y};
    rect->SetAnchoredPosition(startPos);
    myImg->SetNativeSize();
    gameObject()->SetActive(true);

    Engine::Tween::Fade(myImg, 1.0f, DURATION);
    Engine::Tween::Scale(rect, Engine::Vec3{1, 1, 1}, DURATION);
    Engine::Ref<CongratsUIController> self(this);
    Engine::Tween::AnchorPos(rect, endPos, DURATION).OnComplete([self] {
        CongratsUIController* banner = self.Get();
        if (!banner) return;
        Engine::Tween::DelayedCall(LINGER_SECONDS, [self] {
            if (CongratsUIController* b = self.Get()) b->Hide();
        }).SetTarget(banner->gameObject());
    });
}

void CongratsUIController::Hide() {
    if (myImg) {
        Engine::Tween::Kill(myImg->rectTransform());
        Engine::Tween::Kill(myImg);
    }
    Engine::Tween::Kill(gameObject());
    gameObject()->SetActive(false);
    if (myImg) myImg->SetSprite(nullptr);
}

}  // namespace CoreUI
