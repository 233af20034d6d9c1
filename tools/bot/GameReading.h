#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

namespace GamePlay {
class GamePlayController;
}
namespace CoreUI {
class UIManager;
}

namespace Bot {

// The live game objects the drivers look at (null when absent), in one place.
class GameReading {
public:
    static GamePlay::GamePlayController* Sequencer();
    static CoreUI::UIManager* UI();
    // The popup held in that field of UIManager while it is shown, else null. Instantiated where
    // UIManager is complete (the drivers include it).
    template <class T, class Manager = CoreUI::UIManager>
    static T* ShownPopup(Engine::Ref<T> Manager::*field) {
        Manager* ui = UI();
        T* popup = ui ? (ui->*field).Get() : nullptr;
        return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
    }
};

}  // namespace Bot
