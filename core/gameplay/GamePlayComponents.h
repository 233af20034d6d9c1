#pragma once

namespace GamePlay {

// Registers the sequencer for templates. Once per process, before the first template is read.
void RegisterGamePlayComponents();
// Binds the gameplay spawn slot to the sequencer: its Init, and the "InitTutorial" the loading
// screen runs.
void BindGamePlaySlot();

}  // namespace GamePlay
