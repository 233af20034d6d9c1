#pragma once

namespace CoreUI {

// Registers the shared widgets and the two small popups with their template fields.
void RegisterWidgetComponents();
// Binds the settings popup to its spawn slot.
void BindSettingsSlot();

}  // namespace CoreUI
