#pragma once

namespace CoreUI {

// The tool shop's and the tool unlock screen's behaviours, for templates.
void RegisterToolComponents();
// Binds the tool shop and the tool unlock screen to their spawn slots.
void BindToolSlots();

}  // namespace CoreUI
