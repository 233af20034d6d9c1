/*
 * Works out where each nail sits on the hand and what outline it has, starting from the FINGERS
 * table. NailOf builds a local frame for a finger, with its origin at the cuticle and axes along
 * and across the nail; NailLength adds the free edge for the cut and shape. NailOutline samples
 * HalfWidth over that length and maps the points back to station coordinates, and the tool
 * positions at the end use the same frame. No state is kept, so calls may come in any order, but
 * finger numbers are not checked and must be valid for FINGERS.
 */
#include "tools/artgen/Geometry.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Catalogue.h"

namespace Artgen::Geometry {

namespace {

constexpr float NAIL_WIDTH_OF_FINGER = 0.72f;
constexpr float BED_OF_WIDTH = 1.15f;
constexpr float TIP_MARGIN = 0.10f;  // the nail bed stops a little short of the fingertip end
constexpr int SAMPLES = 72;

// Length past the fingertip as a multiple of the nail's full width, for shapes 1 to 7. Each value
// is below UNCUT_EXTENSION, so shaping an uncut nail shortens it.
constexpr auto EXTENSION =
    Artgen::Catalogue::Rows<float, Artgen::Catalogue::NAIL_SHAPES>({0.34f, 0.42f, 0.58f, 0.64f, 0.88f, 0.74f, 0.38f});
constexpr float UNCUT_EXTENSION = 1.02f;
constexpr float UNCUT_WIDEN = 1.06f;

// Angles count from straight up and grow towards +x, hence sine for x: 0 gives (0, 1) and 90 gives
// (1, 0).
Vec2 Dir(float angleDeg) {
    const float a = angleDeg * Engine::DEG_TO_RAD;
    return {std::sin(a), std::cos(a)};
}

float Corner(float v, float length, float h, float radius) {
    // A rounded corner of `radius` at the top of a straight side.
    const float start = length - radius;
    if (v <= start) return h;
    // Follows a quarter circle down to h - radius at the very end. With h = 0.36 and radius 0.18,
    // halfway gives about 0.336 and the end 0.18, leaving a flat edge between the corners; a
    // radius equal to h closes to a point. The clamps keep rounding errors out of the square root.
    const float t = std::min(1.0f, (v - start) / radius);
    return h - radius + radius * std::sqrt(std::max(0.0f, 1 - t * t));
}

// Half width of the nail at distance v from the cuticle.
float HalfWidth(float v, float h, float bed, float length, Cut cut, int shape) {
    // The cuticle end is a quarter ellipse: width 0 at v = 0, growing to the full h at 0.45 h.
    const float base = 0.45f * h;
    float w = h;
    if (v < base) {
        const float t = 1 - v / base;
        w = h * std::sqrt(std::max(0.0f, 1 - t * t));
    }
    float tip = h;
    switch (cut) {
        case Cut::Bare: tip = Corner(v, length, h, 0.5f * h); break;
        case Cut::Uncut: tip = Corner(v, length, h, 0.3f * h); break;
        case Cut::Shaped:
            switch (shape) {
                case 1: tip = Corner(v, length, h, 0.16f * h); break;
                case 2: tip = Corner(v, length, h, h); break;
                case 3: {
                    // An ellipse 1.4 h deep and h wide, so the end is slimmer than the circular
                    // one of shape 2.
                    const float ry = std::max(1.4f * h, 0.0f);
                    tip = Corner(v, length, h, 0.999f * h);
                    if (v > length - ry) {
                        const float t = (v - (length - ry)) / ry;
                        tip = h * std::sqrt(std::max(0.0f, 1 - t * t));
                    }
                    break;
                }
                case 4: {
                    // The taper begins on the bed, before the free edge, and reaches zero at the
                    // tip; halfway along it about 0.78 h is left.
                    const float start = bed - 0.25f * h;
                    if (v > start) {
                        const float t = std::min(1.0f, (v - start) / (length - start));
                        tip = h * std::pow(std::max(0.0f, 1 - t * t), 0.85f);
                    }
                    break;
                }
                case 5: {
                    const float start = bed * 0.62f;
                    if (v > start) {
                        const float t = std::min(1.0f, (v - start) / (length - start));
                        // An exponent close to 1 gives nearly straight sides running to a point,
                        // with about 0.58 h left halfway.
                        tip = h * (1 - std::pow(t, 1.25f));
                    }
                    break;
                }
                case 6: {
                    const float start = bed - 0.15f * h;
                    if (v > start) {
                        const float t = std::min(1.0f, (v - start) / (length - start));
                        tip = h - 0.42f * h * t;
                        // The straight taper ends at 0.58 h, and the small corner then trims the
                        // flat end to 0.46 h.
                        tip = std::min(tip, Corner(v, length, 0.58f * h, 0.12f * h));
                    }
                    break;
                }
                // Shape 7 and any number outside 1 to 6 land here.
                default: tip = Corner(v, length, h, 0.42f * h); break;
            }
            break;
    }
    // Taking the smaller limit joins the cuticle curve and the tip curve without either widening
    // the nail.
    return std::min(w, tip);
}

}  // namespace

Vec2 FingerDir(int finger) { return Dir(FINGERS[finger].angleDeg); }

Vec2 FingerTip(int finger) {
    const Finger& f = FINGERS[finger];
    return f.base + FingerDir(finger) * f.length;
}

Nail NailOf(int finger) {
    const Finger& f = FINGERS[finger];
    Nail n;
    n.along = FingerDir(finger);
    // The along axis turned a quarter clockwise, so an upright finger has across = (1, 0).
    n.across = {n.along.y, -n.along.x};
    n.halfWidth = f.width * NAIL_WIDTH_OF_FINGER / 2;
    n.bedLength = 2 * n.halfWidth * BED_OF_WIDTH;
    n.cuticle = FingerTip(finger) - n.along * (TIP_MARGIN + n.bedLength);
    n.angleDeg = f.angleDeg;
    return n;
}

float ShapeExtension(int shape) { return EXTENSION[std::clamp(shape, 1, 7) - 1]; }

// Measured from the cuticle. For a nail 0.72 wide the bed is 0.828, so Bare gives 0.828, shape 1
// about 1.173 and Uncut about 1.662; shape matters only for Shaped.
float NailLength(int finger, Cut cut, int shape) {
    const Nail n = NailOf(finger);
    const float width = 2 * n.halfWidth;
    switch (cut) {
        case Cut::Bare: return n.bedLength;
        case Cut::Uncut: return n.bedLength + TIP_MARGIN + UNCUT_EXTENSION * width;
        case Cut::Shaped: break;
    }
    return n.bedLength + TIP_MARGIN + ShapeExtension(shape) * width;
}

std::vector<Vec2> NailOutline(int finger, Cut cut, int shape) {
    const Nail n = NailOf(finger);
    const float length = NailLength(finger, cut, shape);
    const float h = n.halfWidth * (cut == Cut::Uncut ? UNCUT_WIDEN : 1.0f);
    std::vector<Vec2> right, out;
    for (int i = 0; i <= SAMPLES; ++i) {
        // Denser near both ends, where the outline bends.
        const float s = static_cast<float>(i) / SAMPLES;
        const float v = length * (0.5f - 0.5f * std::cos(s * Engine::PI));
        right.push_back({HalfWidth(v, h, n.bedLength, length, cut, shape), v});
    }
    for (const Vec2& p : right) out.push_back(n.At(p.x, p.y));
    // Mirrors the right side back from tip to cuticle. Points on the centre line are skipped,
    // since their mirror image would duplicate them.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x > 1e-4f) out.push_back(n.At(-it->x, it->y));
    return out;
}

Vec2 NailCentre(int finger) {
    const Nail n = NailOf(finger);
    return n.At(0, n.bedLength * 0.55f);
}

FileStroke FileStrokeOf(int finger, int shape) {
    const Nail n = NailOf(finger);
    const Vec2 tip = n.At(0, NailLength(finger, Cut::Shaped, shape) + 0.06f);
    FileStroke s;
    // The board lies across the tip, so it turns with the finger.
    s.angleDeg = -n.angleDeg;
    s.beginPos = tip - n.across * 0.55f;
    s.endPos = tip + n.across * 0.55f;
    // The board (3.8 units long, its picture 380 pixels) reaches well past the tip on either side; at
    // the thumb it would leave the screen (5.4 units either side of the middle). It slides along its
    // own length towards the hand, which keeps the tip under it and the whole board in view.
    constexpr float FILE_HALF_LENGTH = 1.9f, SCREEN_HALF_WIDTH = 5.4f, MARGIN = 0.15f;
    // Half the turned board's extent in x: 1.9 for an upright finger, about 1.83 at 30 degrees.
    const float reach = std::fabs(n.across.x) * FILE_HALF_LENGTH + std::fabs(n.across.y) * 0.36f;
    const float leftmost = std::min(s.beginPos.x, s.endPos.x) - reach;
    if (leftmost < -SCREEN_HALF_WIDTH + MARGIN && n.across.x > 0.1f) {
        // Dividing by across.x turns the missing x distance into a distance along the board: 0.35
        // short at across.x = 0.5 needs a slide of 0.7. The 0.1 limit above keeps the divisor away
        // from zero.
        const float slide = (-SCREEN_HALF_WIDTH + MARGIN - leftmost) / n.across.x;
        s.beginPos = s.beginPos + n.across * slide;
        s.endPos = s.endPos + n.across * slide;
    }
    return s;
}

Vec2 PolishEndFormPos(int shape) {
    const Nail n = NailOf(2);
    return {0.35f, 0.4f + ShapeExtension(shape) * 2 * n.halfWidth};
}

}  // namespace Artgen::Geometry
