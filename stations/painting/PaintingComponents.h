#pragma once

namespace GamePlay {

// Registers the painting station and its colour popup with their template fields (once).
void RegisterPaintingComponents();
// Binds the colour popup's spawn slot to UIManager's live reference and to its Show.
void BindPaintingSlots();

}  // namespace GamePlay
