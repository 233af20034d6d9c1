/*
 * Supplies the value types and small helpers for 2D and 3D geometry, colours, rectangles and
 * angles, all in floats and without shared state. Arithmetic returns new values; only += and -=
 * change their object. Affine2D ties the parts together: TRS builds a map from a Vec2 offset, an
 * angle and a scale, operator* chains maps, Apply moves points, MapBounds carries a Rect through,
 * and Inverse leads back. The Lerp overloads lean on the +, - and * of the type they blend.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace Engine {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares components exactly, with no tolerance, so two results that differ only by rounding
    // are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point on z = 0
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Sums and differences are not clamped, and alpha takes part like the other channels. Lerp
    // relies on that: fading from white to black passes through a difference of -1 per colour
    // channel.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, unlike in Overlaps, so a point on the border shared by two
    // adjacent rectangles is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Whether the two share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // The area the two share; of no size (at the nearer corner) when they share none.
    constexpr Rect Intersection(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        // Spans 0..4 and 3..8 give x0 = 3, x1 = 4 and width 1. Spans 0..2 and 5..6 give x0 = 5, x1
        // = 2, and the max turns the -3 into width 0.
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    // The defaults form the identity map. Brace initialisation follows this order, so the image of
    // the x axis (a, b) comes before that of the y axis (c, d).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2D TRS(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * DEG_TO_RAD, cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates counter-clockwise (y up), then moves. With t = (10, 0), 90
        // degrees and s = (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, because a direction or a size must not shift with the origin.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The axis-aligned rectangle around the image of `r`.
    Rect MapBounds(const Rect& r) const {
        // A rotation or mirroring can make any corner the outermost one, so all four are mapped.
        // Turning a 2 by 1 rectangle at the origin by 90 degrees gives x = -1, y = 0, width 1,
        // height 2.
        const Vec2 corners[4] = {Apply({r.x, r.y}), Apply({r.x + r.width, r.y}), Apply({r.x + r.width, r.y + r.height}),
                                 Apply({r.x, r.y + r.height})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Affine2D Inverse() const {
        const float det = Determinant();
        // A map that flattens the plane has no inverse; the identity is returned instead, which
        // also avoids dividing by zero. Callers that must tell the cases apart need to check
        // Determinant first.
        if (std::fabs(det) < 1e-12f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not limited to 0..1: from 10 to 20, t = 1.5 gives 25.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
// Angle a brought into (-180, 180].
inline float WrapAngle(float degrees) {
    float a = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its input: -190 becomes -10, then 350, and ends as 170. Including 0
    // here makes both -180 and 180 come out as 180.
    if (a <= 0) a += 360.0f;
    return a - 180.0f;
}

}  // namespace Engine
