#pragma once

namespace GamePlay {

// Registers the drill station's behaviours and the drag pad for templates, and gives the drag pad to
// UIManager. Once per process, before the first template is read.
void RegisterDrillComponents();

}  // namespace GamePlay
