#pragma once

namespace CoreUI {

// The lucky wheel's and the lucky coin screen's behaviours, for templates.
void RegisterWheelComponents();
// Binds the lucky wheel and the lucky coin screen to their spawn slots.
void BindWheelSlots();

}  // namespace CoreUI
