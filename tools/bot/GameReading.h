#pragma once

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
};

}  // namespace Bot
