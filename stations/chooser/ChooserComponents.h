#pragma once

namespace GamePlay {

// Registers the option chooser for templates and binds it to its spawn slot, so that
// SpawnChooseNailOptionPopup shows it.
void RegisterChooserComponents();
void BindChooserSlot();

}  // namespace GamePlay
