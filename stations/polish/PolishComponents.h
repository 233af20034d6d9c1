#pragma once

namespace GamePlay {

// Registers the powder polish station's behaviours with their template fields (once).
void RegisterPolishComponents();

}  // namespace GamePlay
