#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// How a filled image shows part of its picture.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: the edge the sweep
// starts from, Bottom, Right, Top, Left (as the values 0..3).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct FillVertex {
    Vec2 position;  // local units
    Vec2 uv;        // 0..1 across the picture's rectangle, y up
};

namespace ImageFill {

// The visible part of `rect` for a fill, as a triangle list (three vertices per triangle). Empty for
// amount <= 0; the whole rectangle (two triangles) for amount >= 1.
std::vector<FillVertex> Build(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount);

}  // namespace ImageFill
}  // namespace Engine
