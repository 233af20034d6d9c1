#pragma once
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Geometry.h"

// Drawing pieces shared by several generators.
namespace Artgen::Draw {

// A canvas for one nail-frame layer, already in station coordinates.
Canvas& NailFrame(Canvas& c);
// A canvas for one hand-frame picture, already in station coordinates.
Canvas& HandFrame(Canvas& c);

// The customer's hand: palm, fingers and thumb, in station coordinates.
void Hand(Canvas& c, Color skin, bool presentation, bool glow);
// The path of every finger and the palm, for clipping and shadows.
void HandPath(Canvas& c);

// Deterministic value noise in 0..1, for speckles and grain.
float Hash(int x, int y, int seed);

// Speckles inside the current clip: `count` dots of radius r (units) in the box.
void Speckle(Canvas& c, Vec2 lo, Vec2 hi, int count, double r, Color color, int seed);

// A glossy streak along a nail, clipped to `outline`.
void NailGloss(Canvas& c, int finger, const std::vector<Vec2>& outline, float strength);

}  // namespace Artgen::Draw
