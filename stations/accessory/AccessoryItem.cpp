/*
 * Fills one list entry with an accessory id and its picture, and passes a click on it to the
 * sequencer, then to the owning popup.
 */
#include "stations/accessory/AccessoryItem.h"

#include <string>

#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "stations/accessory/ChooseAccessoriesPopup.h"

namespace GamePlay {

void AccessoryItem::Awake() {
    // The listener holds a Ref and checks it on each click, so a click that finds the item gone
    // does nothing.
    Engine::Ref<AccessoryItem> self(this);
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (AccessoryItem* item = self.Get()) item->OnClickMyButton();
        });
}

void AccessoryItem::SetData(int id) {
    myId = id;
    // The icon shows once its picture is there, never as an empty white square.
    Engine::Ref<Engine::UIImage> picture = myIcon;
    // The path is built from the id, so id 3 loads "Accessories/3/Icon". The callback checks its
    // own Ref, since the image may be gone once the picture arrives.
    if (GameController* game = GameController::Instance())
        game->LoadImageResources(myIcon.Get(), "Accessories/" + std::to_string(id) + "/Icon", [picture] {
            if (Engine::UIImage* image = picture.Get()) image->gameObject()->SetActive(true);
        });
    gameObject()->SetActive(true);
}

void AccessoryItem::OnClickMyButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    GameController* game = GameController::Instance();
    if (GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr)
        sequencer->OnChoosingAccessoryItem(myId);
    // Done appears even when there is no sequencer to take the choice.
    if (ChooseAccessoriesPopup* list = popup.Get()) list->ShowDoneButton();
}

}  // namespace GamePlay
