#pragma once

namespace CoreUI {

// Registers the orchestration's behaviours with their template fields: UIManager,
// AddressablesManager (one template field per spawn slot, by the spawn table's names),
// TransitionUI and BasePopupController (popups built on it inherit its fields). Safe to call again.
void RegisterCoreUIComponents();

}  // namespace CoreUI
