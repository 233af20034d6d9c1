/*
 * Paints the hand in world units, along with the specks and nail shine laid over other shapes. The
 * frame helpers set the coordinates; the remaining functions draw in whatever frame is current, so
 * a caller picks one first. Hand works from back to front: glow and shadow, skin, creases and
 * blush, dimples, then the optional bracelet. Random-looking detail comes from a fixed hash, so
 * the same seed gives the same picture on each run.
 */
#include "tools/artgen/Draw.h"

#include <cairo.h>

#include <cmath>

#include "tools/artgen/Catalogue.h"

namespace Artgen::Draw {

using namespace Geometry;

namespace {

// A finger as a tapered capsule from below its knuckle to its rounded tip.
std::vector<Vec2> FingerOutline(int i) {
    const Finger& f = FINGERS[i];
    const Vec2 d = FingerDir(i);
    // The direction turned a quarter clockwise: (0, 1) gives (1, 0), the right-hand side in a y-up
    // frame.
    const Vec2 n = {d.y, -d.x};
    const Vec2 tip = FingerTip(i);
    const float rt = f.width / 2;
    const float rb = f.width * (i == 0 ? 0.68f : 0.56f);
    // Pulled back by the tip radius so the rounded end just reaches the tip instead of passing it.
    const Vec2 tipCentre = tip - d * rt;
    const Vec2 base = f.base - d * (i == 0 ? 2.2f : 1.4f);
    std::vector<Vec2> pts;
    // Right side up from the base, round the tip, left side down.
    for (int k = 0; k <= 8; ++k) {
        const float t = k / 8.0f;
        const Vec2 c = base + (tipCentre - base) * t;
        // The power below 1 puts most of the taper near the base: halfway along, about 62 percent
        // of the narrowing is done.
        const float r = rb + (rt - rb) * std::pow(t, 0.7f);
        pts.push_back(c + n * r);
    }
    // Skips k = 0 and 16, because the two sides already supply those points and duplicates would
    // disturb the tangents in Smooth.
    for (int k = 1; k < 16; ++k) {
        const float a = Engine::PI * k / 16;
        pts.push_back(tipCentre + n * (rt * std::cos(a)) + d * (rt * std::sin(a)));
    }
    for (int k = 8; k >= 0; --k) {
        const float t = k / 8.0f;
        const Vec2 c = base + (tipCentre - base) * t;
        const float r = rb + (rt - rb) * std::pow(t, 0.7f);
        pts.push_back(c - n * r);
    }
    return pts;
}

const std::vector<Vec2>& PalmOutline() {
    // Built on the first call and then shared; the language guards this initialisation if two
    // threads arrive together.
    static const std::vector<Vec2> palm = {{-2.35f, -2.3f}, {-1.0f, -1.75f},  {0.4f, -1.8f},    {1.6f, -2.2f},
                                           {2.65f, -2.6f},  {2.95f, -4.4f},   {2.8f, -7.2f},    {2.45f, -10.0f},
                                           {2.35f, -14.0f}, {-2.05f, -14.0f}, {-2.15f, -10.5f}, {-2.75f, -8.2f},
                                           {-3.05f, -6.0f}, {-2.7f, -3.8f}};
    return palm;
}

}  // namespace

Canvas& NailFrame(Canvas& c) {
    c.UseFrame(PPU, {0, 0});
    return c;
}

Canvas& HandFrame(Canvas& c) {
    c.UseFrame(PPU, HAND_FRAME_CENTRE);
    return c;
}

// Only appends closed outlines, without clearing or painting, so it can serve as the callback for
// Shadow.
void HandPath(Canvas& c) {
    c.Smooth(PalmOutline(), 0.7);
    for (int i = 0; i < NAILS; ++i) c.Smooth(FingerOutline(i), 0.3);
}

void Hand(Canvas& c, Color skin, bool presentation, bool glow) {
    cairo_t* cr = c.Cr();
    const Color outline = WithAlpha(Darker(skin, 0.35f), 0.9f);
    if (glow) {
        // A wide lilac halo goes down first and a tight white one over it, so the light is
        // brightest next to the skin.
        c.Shadow([&] { HandPath(c); }, WithAlpha(Catalogue::LILAC, 0.95f), 0, 0, 46);
        c.Shadow([&] { HandPath(c); }, WithAlpha(Hex(0xFFFFFF), 0.8f), 0, 0, 16);
    }
    c.Shadow([&] { HandPath(c); }, Color(0.35f, 0.2f, 0.3f, 0.22f), 10, 16, 30);
    // Outline every piece first, then fill them all: only the outer edge of the union keeps a line.
    for (int pass = 0; pass < 2; ++pass) {
        // The 7 px line straddles each edge, and the second pass covers its inner half as well as
        // the lines crossing the joints. All pieces share the gradient range 3.5 to -10, so the
        // shading runs on from palm to finger without a step.
        auto piece = [&](const std::function<void()>& path) {
            cairo_new_path(cr);
            path();
            if (pass == 0)
                c.Stroke(outline, 7);
            else
                c.FillVertical(Lighter(skin, 0.12f), Darker(skin, 0.06f), 3.5, -10.0);
        };
        piece([&] { c.Smooth(PalmOutline(), 0.7); });
        for (int i = 0; i < NAILS; ++i) piece([&] { c.Smooth(FingerOutline(i), 0.3); });
    }
    // Soft creases and a blush on each fingertip.
    for (int i = 0; i < NAILS; ++i) {
        const Finger& f = FINGERS[i];
        const Vec2 d = FingerDir(i), n = {d.y, -d.x};
        const Vec2 tip = FingerTip(i);
        for (float along : {0.42f, 0.68f}) {
            // Index 0 gets just the first crease.
            if (i == 0 && along > 0.5f) continue;
            const Vec2 m = tip - d * (f.length * along);
            cairo_new_path(cr);
            // Both control points coincide slightly towards the base, which bows the crease that
            // way.
            const Vec2 a = m - n * (f.width * 0.22f), b = m + n * (f.width * 0.22f), ctl = m - d * 0.08f;
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, ctl.x, ctl.y, ctl.x, ctl.y, b.x, b.y);
            c.Stroke(WithAlpha(Darker(skin, 0.3f), 0.45f), 3.5);
        }
        // The disc stops at 0.42 of the width while the gradient fades out at 0.45, so about 0.012
        // alpha is left at the rim and no edge shows.
        c.Ellipse(tip - d * (f.width * 0.35f), f.width * 0.42, f.width * 0.42);
        c.FillRadial(Color(0.98f, 0.55f, 0.6f, 0.18f), Color(0.98f, 0.55f, 0.6f, 0), tip - d * (f.width * 0.35f),
                     f.width * 0.45);
    }
    // Knuckle dimples on the back of the hand.
    for (int i = 1; i < NAILS; ++i) {
        const Vec2 k = FINGERS[i].base - FingerDir(i) * 0.2f;
        c.Ellipse(k, 0.22, 0.1);
        c.Fill(WithAlpha(Darker(skin, 0.2f), 0.18f));
    }
    if (presentation) {
        // A delicate bracelet so the photographed hand looks dressed up.
        const double y = -10.6;
        cairo_new_path(cr);
        cairo_move_to(cr, -2.2, y + 0.15);
        cairo_curve_to(cr, -0.8, y - 0.2, 0.9, y - 0.2, 2.45, y + 0.12);
        c.Stroke(Catalogue::GOLD, 10);
        for (int k = 0; k < 9; ++k) {
            const double x = -1.9 + k * 0.52;
            // The sine makes the beads sag and rise a little, following the curved band.
            const double yy = y - 0.12 - 0.05 * std::sin(k * 0.7);
            c.Circle({static_cast<float>(x), static_cast<float>(yy)}, 0.09);
            c.Fill(k % 2 ? Catalogue::PINK : Hex(0xFFFFFF), true);
            c.Stroke(WithAlpha(Catalogue::INK, 0.4f), 2);
        }
    }
}

// Mixes the inputs into a repeatable value from 0 to 1, both included. The casts to unsigned make
// overflow wrap by definition and allow negative inputs. Only 24 bits are kept, as many as a float
// holds exactly.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The second hash argument, 1 to 4, gives each speck independent x, y, size and opacity. With r =
// 2 the radii run from 1 to 3, and alpha from half to full. The current path must be empty, or the
// first fill would paint it too.
void Speckle(Canvas& c, Vec2 lo, Vec2 hi, int count, double r, Color color, int seed) {
    for (int i = 0; i < count; ++i) {
        const float x = lo.x + (hi.x - lo.x) * Hash(i, 1, seed);
        const float y = lo.y + (hi.y - lo.y) * Hash(i, 2, seed);
        const double rr = r * (0.5 + Hash(i, 3, seed));
        c.Circle({x, y}, rr);
        c.Fill(WithAlpha(color, color.a * (0.5f + 0.5f * Hash(i, 4, seed))));
    }
}

void NailGloss(Canvas& c, int finger, const std::vector<Vec2>& outline, float strength) {
    cairo_t* cr = c.Cr();
    const Nail n = NailOf(finger);
    cairo_save(cr);
    // The outline becomes the clip, so the round stroke ends cannot spill off the nail. Poly adds
    // to the current path, which must therefore be empty on entry.
    c.Poly(outline);
    cairo_clip(cr);
    // A long streak on the left, a short one on the right.
    const Vec2 a = n.At(-n.halfWidth * 0.45f, n.bedLength * 0.25f);
    const Vec2 b = n.At(-n.halfWidth * 0.35f, n.bedLength * 0.95f);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    // Stroke expects pixels, so the world-unit width is multiplied by PPU; this holds only in a
    // frame with that scale.
    c.Stroke(Color(1, 1, 1, 0.6f * strength), n.halfWidth * 0.36 * PPU);
    const Vec2 d1 = n.At(n.halfWidth * 0.45f, n.bedLength * 0.7f);
    const Vec2 d2 = n.At(n.halfWidth * 0.5f, n.bedLength * 0.85f);
    cairo_new_path(cr);
    cairo_move_to(cr, d1.x, d1.y);
    cairo_line_to(cr, d2.x, d2.y);
    c.Stroke(Color(1, 1, 1, 0.45f * strength), n.halfWidth * 0.18 * PPU);
    cairo_restore(cr);
}

}  // namespace Artgen::Draw
