#pragma once
#include <array>
#include <vector>

#include "engine/base/Math.h"

// The one geometry source of the hand. Every hand and nail picture, the filing strokes and the polish
// end positions are computed from these tables, so strokes, masks and overlays line up with the nails.
//
// Coordinates are station-local world units (100 px per unit, y up). The nail frame (every nail
// layer: bare nails, polished nails, outlines, forms, stencil layers, painting canvas) is a
// NAIL_FRAME_W x NAIL_FRAME_H picture centred on the station origin. The hand pictures are
// HAND_FRAME_W x HAND_FRAME_H, centred on HAND_FRAME_CENTRE in the same coordinates.
namespace Artgen::Geometry {

using Engine::Vec2;

constexpr double PPU = 100;
constexpr int NAIL_FRAME_W = 1000;
constexpr int NAIL_FRAME_H = 800;
constexpr int HAND_FRAME_W = 1080;
constexpr int HAND_FRAME_H = 1700;
constexpr Vec2 HAND_FRAME_CENTRE = {0.0f, -4.5f};
constexpr int NAILS = 5;

struct Finger {
    const char* name;
    Vec2 base;       // knuckle, where the finger leaves the palm
    float angleDeg;  // lean from vertical, positive to the right
    float length;    // knuckle to fingertip end
    float width;
};

// In filing order: thumb, index, middle, ring, little finger.
constexpr std::array<Finger, NAILS> FINGERS = {{
    {"Thumb", {-2.2f, -5.2f}, -30.0f, 3.5f, 1.34f},
    {"Index", {-1.7f, -2.6f}, -6.0f, 4.2f, 1.18f},
    {"Middle", {-0.38f, -2.35f}, -1.5f, 4.65f, 1.22f},
    {"Ring", {0.92f, -2.5f}, 4.0f, 4.35f, 1.14f},
    {"Little", {2.12f, -2.85f}, 11.0f, 3.6f, 0.98f},
}};

// A nail's own axes: `along` points from the cuticle to the tip, `across` to the right of it.
struct Nail {
    Vec2 cuticle;
    Vec2 along;
    Vec2 across;
    float halfWidth;
    float bedLength;  // cuticle to the end of the fingertip
    float angleDeg;   // the finger's lean
    Vec2 At(float u, float v) const { return cuticle + along * v + across * u; }
};

Nail NailOf(int finger);
Vec2 FingerTip(int finger);
Vec2 FingerDir(int finger);

enum class Cut { Bare, Uncut, Shaped };

// Extra length of a filed nail past the fingertip, in nail widths, for shapes 1..7.
float ShapeExtension(int shape);
// Outline of one nail, counter-clockwise, closed (first point not repeated).
std::vector<Vec2> NailOutline(int finger, Cut cut, int shape = 1);
// Where the free edge ends (the middle of the tip) for a shape, and for the uncut nail.
float NailLength(int finger, Cut cut, int shape = 1);

// Centre of the nail bed, where stencil motifs and accessories sit.
Vec2 NailCentre(int finger);

// Filing: one stroke per nail, the file sliding across the tip.
struct FileStroke {
    float angleDeg;
    Vec2 beginPos;
    Vec2 endPos;
};
FileStroke FileStrokeOf(int finger, int shape);
// Where the form slides to when the polish is done: clear of the longest tip.
Vec2 PolishEndFormPos(int shape);

// The marble bowl of the marble station, in the same station coordinates: clear of the right edge of
// the screen and, at its lowest ring, of the colour list below it.
constexpr Vec2 BOWL_CENTRE = {0.6f, -2.4f};
constexpr int BOWL_FRAME = 800;
// The water in the bowl (units), and how it is drawn: the rings, drops and outlines on it end at its
// edge. Its alpha is also the edge itself: a pixel is water where it is more than 0.2 opaque.
constexpr double WATER_RADIUS = 3.95;
constexpr float WATER_ALPHA = 0.45f;
constexpr int WATER_EDGE_ALPHA = 51;
// The nail layers of a marble are drawn this big so that both of the station's layer placements
// (scale 0.65 to 0.75, offset up to a unit) still cover every nail.
constexpr int MARBLE_NAIL_FRAME_W = 1340;
constexpr int MARBLE_NAIL_FRAME_H = 1460;

}  // namespace Artgen::Geometry
