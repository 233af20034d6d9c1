/*
 * Shows one colour swatch and passes its colour on when tapped. SetData must run before a tap can
 * count, since it loads the colour data that OnClickMyButton hands to the sequencer. The item
 * keeps no selected state.
 */
#include "stations/stencil/StencilColorItem.h"

#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace GamePlay {

void StencilColorItem::Awake() {
    Engine::Ref<StencilColorItem> self(this);
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (StencilColorItem* item = self.Get()) item->OnClickMyButton();
        });
}

void StencilColorItem::SetData(int id) {
    // The same id picks both the data and the picture: id 7 reads its icon from
    // ColorIcons/StencilsAndPaint/7/Icon.png.
    myData = DataAssets::LoadColorDataSO(ColorFamily::StencilsAndPaint, id);
    const std::string path = "ColorIcons/StencilsAndPaint/" + std::to_string(id) + "/Icon.png";
    // The swatch shows once its picture is there, never as an empty white square.
    Engine::Ref<Engine::UIImage> picture = icon;
    // The callback takes a Ref to the image alone, so it does not depend on this item when the
    // picture arrives.
    if (GameController* game = GameController::Instance())
        game->LoadImageStreamingAssets(icon.Get(), path, [picture] {
            if (Engine::UIImage* image = picture.Get()) image->gameObject()->SetActive(true);
        });
    gameObject()->SetActive(true);
}

void StencilColorItem::OnClickMyButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    GameController* game = GameController::Instance();
    GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    // A colour asset that did not load leaves the sheet as it was.
    if (sequencer && myData) sequencer->OnChoosingStencilColor(myData);
}

}  // namespace GamePlay
