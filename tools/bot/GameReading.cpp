/*
 * Looks up the sequencer and the UI manager through their singletons on each call, so nothing is
 * cached here between calls.
 */
#include "tools/bot/GameReading.h"

#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"

namespace Bot {

GamePlay::GamePlayController* GameReading::Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

CoreUI::UIManager* GameReading::UI() { return CoreUI::UIManager::Instance(); }

}  // namespace Bot
