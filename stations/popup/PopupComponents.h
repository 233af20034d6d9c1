#pragma once

namespace GamePlay {

// Registers the shape and powder colour popup's behaviours with their template fields and binds
// the popup to its spawn slot (once).
void RegisterPopupComponents();

}  // namespace GamePlay
