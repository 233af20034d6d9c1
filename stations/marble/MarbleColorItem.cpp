/*
 * Shows one marble colour as an icon and hands its colour to the owning popup when tapped. SetData
 * has to run before a tap can offer anything, since it loads the colour asset that the tap reads.
 */
#include "stations/marble/MarbleColorItem.h"

#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/game/GameController.h"
#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "stations/marble/ChooseMarbleColorsPopup.h"

namespace GamePlay {

void MarbleColorItem::Awake() {
    Engine::Ref<MarbleColorItem> self(this);
    // The listener is added in Awake because SetData runs again at each opening and would stack up
    // listeners.
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (MarbleColorItem* item = self.Get()) item->OnClickMyButton();
        });
}

void MarbleColorItem::SetData(int id) {
    myData = DataAssets::LoadColorDataSO(ColorFamily::Marble, id);
    const std::string path = "ColorIcons/Marble/" + std::to_string(id) + ".png";
    Engine::Ref<Engine::UIImage> picture = icon;
    if (GameController* game = GameController::Instance())
        game->LoadImageStreamingAssets(icon.Get(), path, [picture] {
            if (Engine::UIImage* image = picture.Get()) image->gameObject()->SetActive(true);
        });
    gameObject()->SetActive(true);
}

void MarbleColorItem::OnClickMyButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    // A colour asset that did not load offers nothing to drop.
    ChooseMarbleColorsPopup* list = popup.Get();
    if (list && myData) list->OnTryColor(myData->color);
}

}  // namespace GamePlay
