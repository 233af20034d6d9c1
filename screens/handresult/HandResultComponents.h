#pragma once

namespace GamePlay {

// Registers the presentation hand, its nails and the praise ribbon with their template fields.
void RegisterHandResultComponents();

}  // namespace GamePlay
