#pragma once

namespace GamePlay {

// Registers the accessory station and its popup with their template fields (once).
void RegisterAccessoryComponents();
// Binds the accessory popup's spawn slot to UIManager's live reference and to its Show.
void BindAccessorySlots();

}  // namespace GamePlay
