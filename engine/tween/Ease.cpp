/*
 * Maps tween progress to eased progress with one closed formula per curve. The input is clamped
 * first, and `u`, the distance left to the end, lets the Out curves be written as mirrored In
 * curves.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace Engine {

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - 2 * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - 4 * u * u * u;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1.0f - 8 * u * u * u * u;
        case Ease::InSine: return 1.0f - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) / 2;
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            // Dips below 0 before rising: t = 0.5 gives about -0.088, so callers must accept
            // values outside 0..1.
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * u * u * u * -1 + c1 * u * u;
        }
        case Ease::OutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            // Four parabolas; the first reaches 1 at t = 1/2.75, and the later ones dip to 0.75,
            // 0.9375 and 0.984375.
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::OutElastic: {
            // At t = 1 the formula below gives about 1.0005, so the ends are returned exactly.
            if (t == 0 || t == 1) return t;
            const float c4 = (2 * PI) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::Default: return 1.0f - u * u;
    }
    return t;
}

}  // namespace Engine
