/*
 * Makes the gameplay sequencer known to the template loader, which fills its station fields by
 * name, and to the spawn bindings, which store, start and address the spawned instance.
 */
#include "core/gameplay/GamePlayComponents.h"

#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/SpawnBindings.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"

namespace GamePlay {

// The strings are the names by which templates refer to the members, so changing one means
// changing the templates that use it.
void RegisterGamePlayComponents() {
    Engine::ComponentRegistry::Register<GamePlayController>("GamePlayController")
        .Field("nailClean", &GamePlayController::nailClean)
        .Field("nailPolish", &GamePlayController::nailPolish)
        .Field("nailFile", &GamePlayController::nailFile)
        .Field("nailPainting", &GamePlayController::nailPainting)
        .Field("stencil", &GamePlayController::stencil)
        .Field("accessory", &GamePlayController::accessory)
        .Field("handResult", &GamePlayController::handResult)
        .Field("marble", &GamePlayController::marble)
        .Field("hand", &GamePlayController::hand);
}

void BindGamePlaySlot() {
    using CoreUI::SpawnBindings;
    // The game is looked up when the slot is used, not when it is bound, so binding does not need
    // a GameController; null means there is nowhere to store the sequencer.
    SpawnBindings::Bind<GamePlayController>(
        CoreUI::SpawnSlot::GamePlay,
        []() -> Engine::Ref<GamePlayController>* {
            GameController* game = GameController::Instance();
            return game ? &game->gamePlayController : nullptr;
        },
        SpawnBindings::Call(&GamePlayController::Init));
    SpawnBindings::BindAction(CoreUI::SpawnSlot::GamePlay, "InitTutorial", &GamePlayController::InitTutorial);
}

}  // namespace GamePlay
