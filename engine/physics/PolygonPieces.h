#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// Cuts a simple polygon into convex pieces of at most `maxCorners` corners each, counter-clockwise:
// a convex polygon into a fan of pieces, any other into triangles by ear clipping. Corners closer
// than `weld` are merged and pieces thinner than that are dropped.
class PolygonPieces {
public:
    static std::vector<std::vector<Vec2>> Cut(std::vector<Vec2> corners, int maxCorners, float weld);
    static float SignedArea(const std::vector<Vec2>& corners);
};

}  // namespace Engine
