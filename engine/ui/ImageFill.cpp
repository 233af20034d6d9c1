/*
 * Builds the triangles for the visible part of a filled rectangle. Build settles the empty and
 * full cases, then cuts a smaller quad for the straight fills or passes a partial sweep to Radial.
 * Vertices go through At, which measures texture coordinates against the whole rectangle, so a
 * partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::ImageFill {
namespace {

FillVertex At(const Rect& r, Vec2 p) {
    const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {p, {u, v}};
}

void AddQuad(std::vector<FillVertex>& out, const Rect& whole, const Rect& part) {
    const Vec2 a{part.x, part.y}, b{part.x + part.width, part.y};
    const Vec2 c{part.x + part.width, part.y + part.height}, d{part.x, part.y + part.height};
    for (Vec2 p : {a, b, c, a, c, d}) out.push_back(At(whole, p));
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float degrees) {
    const Vec2 centre = r.Center();
    const float dx = std::cos(degrees * DEG_TO_RAD), dy = std::sin(degrees * DEG_TO_RAD);
    const float hw = r.width / 2, hh = r.height / 2;
    // The nearer of the two sides the ray is heading for ends it. In a 200 by 100 rectangle at 45
    // degrees the limits are about 141 and 71, so it leaves through the top at (50, 50) from the
    // centre. A ray parallel to a pair of sides skips them, which avoids dividing by zero.
    float t = std::numeric_limits<float>::max();
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {centre.x + dx * t, centre.y + dy * t};
}

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 has to become 270.
    if (a < 0) a += 360.0f;
    return a;
}

void Radial(std::vector<FillVertex>& out, const Rect& r, int origin, bool clockwise, float amount) {
    // Start directions as angles from +x, counter-clockwise: bottom, right, top, left.
    static constexpr float START[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = START[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float sign = clockwise ? -1.0f : 1.0f;
    const Vec2 centre = r.Center();

    // The outline of the wedge: the edge point where the sweep starts, every corner it passes (in
    // order), the edge point where it ends. The region is star-shaped around the centre, so a fan
    // from the centre covers it exactly.
    struct Stop {
        float along;
        Vec2 point;
    };
    std::vector<Stop> stops{{0, EdgePoint(r, start)}};
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const Vec2& c : corners) {
        const float angle = std::atan2(c.y - centre.y, c.x - centre.x) * RAD_TO_DEG;
        // Degrees from the start in the direction of the sweep. In a square filled clockwise from
        // the bottom, the lower left corner lies at 45 and the lower right at 315, so a quarter
        // fill (90) passes only the first.
        const float along = Wrap360(sign * (angle - start));
        // A corner exactly at either end is left out, since the end points already cover it.
        if (along > 0 && along < sweep) stops.push_back({along, c});
    }
    stops.push_back({sweep, EdgePoint(r, start + sign * sweep)});
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        out.push_back(At(r, centre));
        out.push_back(At(r, stops[i].point));
        out.push_back(At(r, stops[i + 1].point));
    }
}

}  // namespace

std::vector<FillVertex> Build(const Rect& r, FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<FillVertex> out;
    if (amount <= 0 || r.width == 0 || r.height == 0) return out;
    if (amount >= 1) {
        AddQuad(out, r, r);
        return out;
    }
    switch (method) {
        case FillMethod::Horizontal: {
            // A width of 200 at 0.25 gives 50; from the right, the quad begins 150 past the left
            // edge.
            const float w = r.width * amount;
            AddQuad(out, r, {origin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height});
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.height * amount;
            AddQuad(out, r, {r.x, origin == 1 ? r.y + r.height - h : r.y, r.width, h});
            break;
        }
        case FillMethod::Radial360: Radial(out, r, origin, clockwise, amount); break;
    }
    return out;
}

}  // namespace Engine::ImageFill
