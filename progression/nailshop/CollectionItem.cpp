#include "progression/nailshop/CollectionItem.h"

#include <filesystem>
#include <system_error>

#include "core/game/GameController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "progression/nailshop/NailShopScreenController.h"

namespace CoreUI {

void CollectionItem::Awake() {
    if (!saveBtn) return;
    Engine::Ref<CollectionItem> self(this);
    saveBtn->onClick().AddListener([self] {
        if (CollectionItem* item = self.Get()) item->OnClickSave();
    });
}

bool CollectionItem::Init(int id) {
    myId = id;
    myPath = GameController::GetThumbnailPath(id);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(myPath, missing)) {
        gameObject()->SetActive(false);
        return false;
    }
    Engine::SetShown(content, false);
    Engine::SetShown(loading, true);
    // Small pictures, read on the spot: a row is filled in the frame it scrolls in.
    std::string error;
    std::shared_ptr<Engine::Sprite> picture = GameController::LoadSpriteByPath(myPath, error);
    if (!picture) {
        // A damaged file of the player's, not a fault of the game: the design is left out.
        Engine::Log::Warning("CollectionItem: the thumbnail of design " + std::to_string(id) + " is left out: " + error);
        Engine::SetShown(loading, false);
        gameObject()->SetActive(false);
        return false;
    }
    if (content) content->SetSprite(std::move(picture));
    Engine::SetShown(content, true);
    Engine::SetShown(loading, false);
    gameObject()->SetActive(true);
    return true;
}

void CollectionItem::OnClickSave() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    GameController* game = GameController::Instance();
    // The notice tells the truth: a gallery that refused the picture is not "saved".
    const bool saved = game && game->SaveToGallery(myId);
    if (UIManager* ui = UIManager::Instance())
        if (NailShopScreenController* shop = ui->nailShopScr.Get()) shop->ShowNoti(saved ? SAVED_NOTICE : NOT_SAVED_NOTICE);
    GameController::ReleaseMemory();
}

}  // namespace CoreUI
