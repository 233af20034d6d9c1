#pragma once
#include <cstdlib>

#include "engine/gfx/Image.h"

namespace Testing {

// Mean absolute difference per colour channel, 0..255; pictures of different sizes differ wholly.
inline double MeanDifference(const Engine::Image& a, const Engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Engine::Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace Testing
