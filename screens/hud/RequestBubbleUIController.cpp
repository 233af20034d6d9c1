/*
 * Shows the customer's request in a bubble that pops up once its picture is there. Each way of
 * showing starts with Prepare, which shrinks the bubble to nothing, then sets its place and
 * picture and ends in Pop. Pictures loaded through GameController reach Pop from a callback, while
 * a ready sprite or a marble's icon gets there directly. Positions are written for a 1080 by 1920
 * interface and pass through Scaled.
 */
#include "screens/hud/RequestBubbleUIController.h"

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/game/GameController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

// On a 1080 by 2400 interface, UPPER_POS becomes (45.4, 469.55): each axis scales on its own.
// Without a UIManager the reference size applies and the position stays unchanged.
Engine::Vec2 RequestBubbleUIController::Scaled(Engine::Vec2 reference) {
    const UIManager* ui = UIManager::Instance();
    const float w = ui ? ui->UI_Width : 1080.0f, h = ui ? ui->UI_Height : 1920.0f;
    return {reference.x * w / 1080.0f, reference.y * h / 1920.0f};
}

void RequestBubbleUIController::Prepare() {
    if (!myRect) return;
    // A pop still running would scale the bubble up again after the reset below.
    Engine::Tween::Kill(myRect);
    myRect->SetLocalScale({0, 0, 1});
}

void RequestBubbleUIController::PlaceForRequest() {
    const GameController* game = GameController::Instance();
    if (!game || !myRect) return;
    switch (game->customerData.request.type) {
        case GamePlay::CustomerRequestType::Shape: myRect->SetAnchoredPosition(Scaled(UPPER_POS)); break;
        case GamePlay::CustomerRequestType::Color: myRect->SetAnchoredPosition(Scaled(LOWER_POS)); break;
        // Other request types keep the position the bubble already has.
        default: break;
    }
}

void RequestBubbleUIController::SetIconSize(float side) {
    if (icon) icon->rectTransform()->SetSizeDelta({side, side});
}

void RequestBubbleUIController::ShowBg(bool shown) {
    if (bg) bg->gameObject()->SetActive(shown);
}

// Activates the objects again, since Hide switches them off, and grows the bubble from the zero
// scale that Prepare left.
void RequestBubbleUIController::Pop() {
    gameObject()->SetActive(true);
    if (myRect) myRect->gameObject()->SetActive(true);
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("Close_UI");
    if (myRect) Engine::Tween::Scale(myRect, Engine::Vec3{1, 1, 1}, POP_SECONDS);
}

void RequestBubbleUIController::Show(const std::string& path) {
    Prepare();
    PlaceForRequest();
    GameController* game = GameController::Instance();
    if (!game || !icon) return;
    // The load may finish after the bubble is destroyed, so the callback holds a Ref and checks it
    // instead of capturing this.
    Engine::Ref<RequestBubbleUIController> self(this);
    game->LoadImageStreamingAssets(icon, path, [self] {
        if (RequestBubbleUIController* bubble = self.Get()) bubble->Pop();
    });
}

void RequestBubbleUIController::Show(std::shared_ptr<Engine::Sprite> _icon) {
    Prepare();
    PlaceForRequest();
    if (icon) icon->SetSprite(std::move(_icon));
    Pop();
}

// Doesn't look at the customer's request: place, background and icon size are fixed for stencils.
// Id 4 loads "Stencils/4/Icon.png".
void RequestBubbleUIController::ShowStencil(int id) {
    Prepare();
    if (myRect) myRect->SetAnchoredPosition(Scaled(UPPER_POS));
    ShowBg(true);
    SetIconSize(230);
    GameController* game = GameController::Instance();
    if (!game || !icon) return;
    Engine::Ref<RequestBubbleUIController> self(this);
    game->LoadImageStreamingAssets(icon, "Stencils/" + std::to_string(id) + "/Icon.png", [self] {
        if (RequestBubbleUIController* bubble = self.Get()) bubble->Pop();
    });
}

void RequestBubbleUIController::ShowAccessory(int id) {
    Prepare();
    if (myRect) myRect->SetAnchoredPosition(Scaled(LOWER_POS));
    ShowBg(false);
    SetIconSize(260);
    GameController* game = GameController::Instance();
    if (!game || !icon) return;
    Engine::Ref<RequestBubbleUIController> self(this);
    // Loaded through LoadImageResources, whose path has no file extension here, unlike the
    // stencil's streaming path.
    game->LoadImageResources(icon, "Accessories/" + std::to_string(id) + "/Icon", [self] {
        if (RequestBubbleUIController* bubble = self.Get()) bubble->Pop();
    });
}

void RequestBubbleUIController::ShowMarble(int id) {
    Prepare();
    if (myRect) myRect->SetAnchoredPosition(Scaled(UPPER_POS));
    ShowBg(false);
    SetIconSize(210);
    // The data and its sprite are fetched on the spot, so Pop follows without a callback.
    const auto marble = GamePlay::DataAssets::LoadMarbleDataSO(id);
    if (marble && icon) icon->SetSprite(Engine::SpriteStore::Load(marble->icon));
    Pop();
}

void RequestBubbleUIController::Hide() {
    if (myRect) Engine::Tween::Kill(myRect);
    gameObject()->SetActive(false);
}

}  // namespace CoreUI
