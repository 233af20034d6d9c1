#pragma once

namespace CoreUI {

// The home screen's behaviour and its template fields.
void RegisterHomeComponents();
// Binds the home screen to its spawn slot (homeScrUI, Init).
void BindHomeScreenSlot();

}  // namespace CoreUI
