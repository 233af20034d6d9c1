#pragma once

namespace Pinaveli {

// Registers every behaviour of the game that templates may name: each game folder's registration
// in turn (the core managers, the screen orchestration, start-up; later folders add theirs here).
// The engine's own components are registered by the application. Safe to call again.
void RegisterGameComponents();

// The core managers the game scene carries (GameController, DataBaseManager, SoundManager and its
// players), until the core folder registers them itself.
void RegisterCoreComponents();

// Binds the spawn slots of the folders built so far to their behaviours (the gameplay objects, the
// gameplay screen). Tests that stand stubs in for the screens leave this out.
void BindGameSlots();

// Start-up's behaviours: LoadingScene, LoadingScreenUI, LoadingText, SystemCheck.
void RegisterStartupComponents();

}  // namespace Pinaveli
