#include "engine/physics/PolygonPieces.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool IsConvex(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// A piece thinner than the weld distance would be rejected (or worse) by the physics engine.
bool Solid(const std::vector<Vec2>& piece, float weld) {
    return piece.size() >= 3 && PolygonPieces::SignedArea(piece) > weld * weld;
}

}  // namespace

float PolygonPieces::SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

std::vector<std::vector<Vec2>> PolygonPieces::Cut(std::vector<Vec2> corners, int maxCorners, float weld) {
    std::vector<Vec2> p;
    for (Vec2 c : corners)
        if (p.empty() || Vec2::Distance(p.back(), c) > weld) p.push_back(c);
    while (p.size() > 1 && Vec2::Distance(p.front(), p.back()) <= weld) p.pop_back();
    // Drop corners on a straight line: they add nothing and upset the convexity test.
    for (std::size_t i = 0; p.size() > 3 && i < p.size();) {
        const std::size_t n = p.size();
        if (std::fabs(Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) <= weld * weld)
            p.erase(p.begin() + static_cast<long>(i));
        else
            ++i;
    }
    std::vector<std::vector<Vec2>> pieces;
    if (p.size() < 3) return pieces;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    if (IsConvex(p)) {
        // Fan out from the first corner in pieces that share an edge.
        const std::size_t step = static_cast<std::size_t>(std::max(3, maxCorners)) - 2;
        for (std::size_t start = 1; start + 1 < p.size(); start += step) {
            std::vector<Vec2> piece{p[0]};
            for (std::size_t i = start; i < p.size() && i <= start + step; ++i) piece.push_back(p[i]);
            if (Solid(piece, weld)) pieces.push_back(std::move(piece));
        }
        return pieces;
    }

    // Ear clipping: cut off a corner whose triangle holds no other corner until three remain.
    std::vector<Vec2> rest = p;
    while (rest.size() > 3) {
        const std::size_t n = rest.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                empty = !InsideTriangle(rest[j], a, b, c);
            }
            if (!empty) continue;
            std::vector<Vec2> ear{a, b, c};
            if (Solid(ear, weld)) pieces.push_back(std::move(ear));
            rest.erase(rest.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut so far
    }
    if (rest.size() == 3 && Solid(rest, weld)) pieces.push_back(rest);
    return pieces;
}

}  // namespace Engine
