#pragma once

namespace CoreUI {

// Registers the gameplay screen and its widgets for templates. Once per process, before the first
// template is read.
void RegisterHudComponents();
// Binds the gameplay screen's spawn slot to the screen (its Init and "CheckAndShowRequestBubble").
void BindGameScreenSlot();

}  // namespace CoreUI
