#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms keeps the halfway point fair: twice as wide and half as tall is 1.
            const float m = Clamp01(match);
            return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
        }
    }
    return 1.0f;
}

// The canvas takes a new fit at once, so layouts read right after a change see it.
void CanvasScaler::RefitCanvas() const {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refit();
}

void CanvasScaler::SetReferenceResolution(Vec2 value) {
    reference = value;
    RefitCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode value) {
    mode = value;
    RefitCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match = Clamp01(value);
    RefitCanvas();
}

float CanvasScaler::ScaleFor(Vec2 screen) const { return ScaleFor(screen, reference, mode, match); }

Vec2 CanvasScaler::FitSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    if (screen.x <= 0 || screen.y <= 0) return reference;
    const float s = ScaleFor(screen, reference, mode, match);
    return {screen.x / s, screen.y / s};
}

}  // namespace Engine
