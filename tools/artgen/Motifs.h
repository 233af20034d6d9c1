#pragma once
#include "tools/artgen/Canvas.h"

// Small designs shared by stencils and charms. Each is drawn into a unit box centred on (0, 0),
// y up, in whatever transform the caller has set.
namespace Artgen::Motifs {

constexpr int COUNT = 20;

// Fills motif `kind` (1..COUNT) with `fill`.
void Fill(Canvas& c, int kind, Color fill);
// The five designs of the special stencils, in their own colours.
void Special(Canvas& c, int index, bool white);

}  // namespace Artgen::Motifs
