#include "core/ui/GameScreenHud.h"

#include "core/ui/UIManager.h"
#include "engine/object/Object.h"

namespace CoreUI {

GameScreenHud* GameScreenHud::Current() {
    const UIManager* ui = UIManager::Instance();
    // The slot's type lives above this module; its object answers for the screen.
    return ui ? dynamic_cast<GameScreenHud*>(Engine::Object::Find(ui->gameScrUI.id())) : nullptr;
}

}  // namespace CoreUI
