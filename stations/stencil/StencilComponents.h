#pragma once

namespace GamePlay {

// Registers the stencil station, its two popups and their items with their template fields (once).
void RegisterStencilComponents();
// Binds the two popups' spawn slots to UIManager's live references and to their Show.
void BindStencilSlots();

}  // namespace GamePlay
