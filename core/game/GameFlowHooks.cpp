/*
 * Keeps one hook set for the whole program; Install replaces it entirely, dropping hooks the new
 * set lacks.
 */
#include "core/game/GameFlowHooks.h"

namespace {
GameFlowHooks& Slot() {
    static GameFlowHooks hooks;
    return hooks;
}
}  // namespace

void GameFlowHooks::Install(GameFlowHooks hooks) { Slot() = std::move(hooks); }
const GameFlowHooks& GameFlowHooks::Current() { return Slot(); }
void GameFlowHooks::Clear() { Slot() = {}; }
