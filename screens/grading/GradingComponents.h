#pragma once

namespace CoreUI {

// Registers the grading screen for templates. Once per process, before the first template is read.
void RegisterGradingComponents();
// Binds the grading screen's spawn slot to the screen and its Init.
void BindGradingScreenSlot();

}  // namespace CoreUI
