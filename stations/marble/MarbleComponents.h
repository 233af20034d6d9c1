#pragma once

namespace GamePlay {

// Registers the marble station, its guides and its two popups with their template fields (once).
void RegisterMarbleComponents();
// Binds the pattern and colour popups' spawn slots to UIManager's live references and their Show.
void BindMarbleSlots();

}  // namespace GamePlay
