/*
 * Fills one entry of the pattern list and passes a tap on it to the gameplay controller. SetData
 * stores the id, and the click handler sends that same id on, so an entry tapped before SetData
 * would report -1.
 */
#include "stations/marble/MarbleItem.h"

#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace GamePlay {

void MarbleItem::Awake() {
    Engine::Ref<MarbleItem> self(this);
    // The listener keeps a Ref and looks the item up at each click, so a click that finds no item
    // does nothing.
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (MarbleItem* item = self.Get()) item->OnClickMyButton();
        });
}

void MarbleItem::SetData(int id) {
    myId = id;
    const auto pattern = DataAssets::LoadMarbleDataSO(id);
    // The icon shows once its picture is there, never as an empty white square.
    Engine::Ref<Engine::UIImage> picture = myIcon;
    GameController* game = GameController::Instance();
    // Without a game, pattern data or an icon path no load starts, and the picture object keeps
    // the active state it had.
    if (game && pattern && !pattern->icon.empty())
        game->LoadImageResources(myIcon.Get(), pattern->icon, [picture] {
            if (Engine::UIImage* image = picture.Get()) image->gameObject()->SetActive(true);
        });
    gameObject()->SetActive(true);
}

void MarbleItem::OnClickMyButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    GameController* game = GameController::Instance();
    if (GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr)
        sequencer->OnChoosingMarbleItem(myId);
}

}  // namespace GamePlay
