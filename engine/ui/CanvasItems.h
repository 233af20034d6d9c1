#pragma once
#include <optional>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Canvas;
class Graphic;

// One graphic of a canvas tree as the frame sees it, in drawing order. Shared by the drawing and the
// event passes (engine/ui only).
struct CanvasItem {
    Graphic* graphic = nullptr;
    Affine2D toScreen;
    Color multiplier = Color::White();
    std::optional<Rect> clip;
    bool raycastable = false;
};

namespace CanvasItems {
// Lays out the tree of `canvas` top-down and appends its active graphics in drawing order.
void Collect(Canvas& canvas, std::vector<CanvasItem>& out);
// Every root canvas in drawing order (layout included).
void CollectAll(std::vector<CanvasItem>& out);
}  // namespace CanvasItems

}  // namespace Engine
