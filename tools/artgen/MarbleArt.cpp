// The ten marble patterns: for each ring the surface ring, the spreading drop, the outline guide and the
// pattern on the nails, plus the pattern's icon and its MarbleDataSO.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Geometry;
using nlohmann::json;

namespace {

// Indexed by pattern from 0. PatternIcon picks from four sample colours by k % rings, so no entry
// may be below 1 or above 4.
constexpr auto RING_COUNT = Catalogue::Rows<int, Catalogue::MARBLES>({2, 3, 4, 2, 3, 4, 3, 2, 4, 3});
constexpr double BOWL_RADIUS = 3.5;  // units, the outer ring in the bowl
constexpr double NAIL_BAND = 0.5;    // units, one band of the pattern on the nails

// Radius of a pattern's ring edge at angle a, for a round radius r.
double Edge(int pattern, double a, double r) {
    // Whole factors on the angle make the curve meet itself after a full turn; in case 2 the
    // absolute value lets 2.5 do so too, with five lobes. Cases 5 and 8 also turn with r, so their
    // rings twist. Case 6 is a rounded square: 0.9 r at angle 0, about 1.07 r at 45 degrees.
    switch (pattern) {
        case 1: return r * (1 + 0.07 * std::sin(6 * a));
        case 2: return r * (0.9 + 0.16 * std::abs(std::sin(2.5 * a)));
        case 3: return r * (1 + 0.11 * std::cos(5 * a));
        case 4: return r * (0.92 + 0.1 * std::cos(a - M_PI / 2) + 0.04 * std::cos(2 * a));
        case 5: return r * (1 + 0.12 * std::sin(3 * a + r * 1.4));
        case 6:
            return r / std::pow(std::pow(std::abs(std::cos(a)), 4) + std::pow(std::abs(std::sin(a)), 4), 0.25) * 0.9;
        case 7: return r * (1 + 0.05 * std::cos(6 * a));
        case 8: return r * (1 + 0.18 * std::sin(4 * a + r * 2.0));
        case 9: return r * (1 + 0.06 * std::sin(8 * a) + 0.05 * std::sin(3 * a));
        default: return r;
    }
}

// Adds one closed edge to the current path without painting, so callers can gather several before
// a fill.
void EdgePath(Canvas& c, int pattern, Vec2 centre, double r, bool reverse) {
    cairo_t* cr = c.Cr();
    constexpr int N = 180;
    cairo_new_sub_path(cr);
    for (int k = 0; k <= N; ++k) {
        const double a = (reverse ? -1 : 1) * 2 * M_PI * k / N;
        const double rr = Edge(pattern, a, r);
        const double x = centre.x + std::cos(a) * rr, y = centre.y + std::sin(a) * rr;
        k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The inner edge runs against the outer one, so under cairo's winding rule they cancel and the
// middle stays empty. With r0 at 0 the path is a full disc.
void Annulus(Canvas& c, int pattern, Vec2 centre, double r0, double r1) {
    EdgePath(c, pattern, centre, r1, false);
    if (r0 > 0) EdgePath(c, pattern, centre, r0, true);
}

// With 4 rings, ring 0 ends at 0.875 and ring 3 at 3.5.
double RingRadius(int rings, int i) { return BOWL_RADIUS * (i + 1) / rings; }

// What lies on the water ends at its edge (a ring swells past it in some patterns): cut here once,
// the station draws the rings straight onto the water, with no mask to cut them every frame.
void ClipToWater(Canvas& c) {
    // Water drawn on a scratch canvas of the same size gives the mask pixel for pixel. Pattern 8,
    // for one, needs it: its outer ring reaches up to 3.5 * 1.18 = 4.13 units, past the water's
    // 3.95.
    Canvas water(c.Width(), c.Height());
    water.UseFrame(PPU, {0, 0});
    water.Circle({0, 0}, WATER_RADIUS);
    water.Fill(Color(0, 0, 0, WATER_ALPHA));
    cairo_surface_t* in = water.Surface();
    cairo_surface_t* out = c.Surface();
    // Cairo must finish pending drawing before the pixels are touched directly; mark_dirty below
    // tells it they changed.
    cairo_surface_flush(in);
    cairo_surface_flush(out);
    const int inStride = cairo_image_surface_get_stride(in), outStride = cairo_image_surface_get_stride(out);
    const unsigned char* w = cairo_image_surface_get_data(in);
    unsigned char* p = cairo_image_surface_get_data(out);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            // The top byte is alpha. Full water is about 0.45 * 255 = 115, so rim pixels less than
            // roughly 44% covered come out at 51 or lower and are cleared.
            const auto alpha = reinterpret_cast<const std::uint32_t*>(w + y * inStride)[x] >> 24;
            if (static_cast<int>(alpha) <= WATER_EDGE_ALPHA) reinterpret_cast<std::uint32_t*>(p + y * outStride)[x] = 0;
        }
    cairo_surface_mark_dirty(out);
}

// Ring i starts on the very edge where ring i - 1 ends, so neighbours meet without a gap.
void HighLayer(Canvas& c, int pattern, int rings, int i) {
    const double r0 = i == 0 ? 0 : RingRadius(rings, i - 1), r1 = RingRadius(rings, i);
    Annulus(c, pattern, {0, 0}, r0, r1);
    c.Fill(Color(1, 1, 1, 0.92f));
    EdgePath(c, pattern, {0, 0}, r1, false);
    c.Stroke(Color(1, 1, 1, 0.6f), 3);
}

// A full shape, not a band, so the drop also covers the place of the inner rings.
void LowLayer(Canvas& c, int pattern, int rings, int i) {
    c.Shadow(
        [&] {
            EdgePath(c, pattern, {0, 0}, RingRadius(rings, i) * 0.95, false);
        },
        Color(1, 1, 1, 0.75f), 0, 0, 30);
}

void BorderLayer(Canvas& c, int pattern, int rings, int i) {
    EdgePath(c, pattern, {0, 0}, RingRadius(rings, i), false);
    c.StrokeDashed(Color(1, 1, 1, 1), 6, 14);
}

void NailLayer(Canvas& c, int pattern, int rings, int i) {
    cairo_t* cr = c.Cr();
    // Repeating bands, so every nail shows every colour; a gentle comb makes them feather.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Ring 1 of 4 takes bands 1, 5, 9 and so on to 21. They run out to a round radius of 11
    // because the frame's corners lie about 9.9 units from its centre.
    for (int k = i; k * NAIL_BAND < 11; k += rings) {
        const double r0 = k * NAIL_BAND, r1 = (k + 1) * NAIL_BAND;
        Annulus(c, pattern, {0, 0}, r0, r1);
    }
    c.Fill(Color(1, 1, 1, 1));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void PatternIcon(Canvas& c, int pattern, int rings) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    c.Object([&] { c.Circle({0, 0}, 92); }, Hex(0xEAF6FF), 4, 0.2);
    cairo_save(cr);
    c.Circle({0, 0}, 86);
    cairo_clip(cr);
    constexpr std::array<uint32_t, 4> SAMPLE = {0xF7A1C4, 0xA9C8F7, 0xFFE08A, 0xC7A6F0};
    const double band = 86.0 / (rings * 1.6);
    // Painted from the largest down, so each smaller disc leaves a band of the one before. With 2
    // rings a band is 26.9 pixels and k runs from 4 to 0. The largest radius is over 130, so even
    // pattern 4, which shrinks to 0.78 of it, fills the clip of 86.
    for (int k = static_cast<int>(130 / band); k >= 0; --k) {
        EdgePath(c, pattern, {0, 0}, (k + 1) * band, false);
        c.Fill(Hex(SAMPLE[k % rings]));
    }
    c.Ellipse({-30, 40}, 30, 16);
    c.Fill(Color(1, 1, 1, 0.35f));
    cairo_restore(cr);
}

}  // namespace

// Only queues work. The jobs run later, so they copy the loop values, while out is held by
// reference and must outlive them.
void AddMarbles(Output& out) {
    for (int id = 1; id <= Catalogue::MARBLES; ++id) {
        const int pattern = id - 1, rings = RING_COUNT[pattern];
        const std::string dir = "Marble/" + std::to_string(id);
        out.Queue([&out, id, pattern, rings, dir] {
            json rims = json::array();
            for (int i = 0; i < rings; ++i) {
                const std::string ring = dir + "/" + std::to_string(i + 1);
                // Every colour is dropped in the middle of the bowl and pushes the earlier ones outwards.
                const Vec2 drop = BOWL_CENTRE + Vec2(0.04f * i, 0.0f);
                rims.push_back({{"highLayer", ring + "/High"},
                                {"lowLayer", ring + "/Low"},
                                {"border", ring + "/Border"},
                                {"nailLayer", ring + "/Nail"},
                                {"rimsPos", json::array({std::round(drop.x * 1000) / 1000,
                                                         std::round(drop.y * 1000) / 1000, 0})}});
            }
            out.ResourceJson("MarbleDataSO/" + std::to_string(id),
                             json{{"icon", dir + "/Icon"}, {"rims", rims}}.dump(2));
            Canvas icon(200, 200);
            PatternIcon(icon, pattern, rings);
            out.ResourcePng(dir + "/Icon", icon);
        });
        for (int i = 0; i < rings; ++i)
            out.Queue([&out, pattern, rings, i, dir] {
                const std::string ring = dir + "/" + std::to_string(i + 1);
                Canvas high(BOWL_FRAME, BOWL_FRAME), low(BOWL_FRAME, BOWL_FRAME), border(BOWL_FRAME, BOWL_FRAME);
                for (Canvas* c : {&high, &low, &border}) c->UseFrame(PPU, {0, 0});
                HighLayer(high, pattern, rings, i);
                LowLayer(low, pattern, rings, i);
                BorderLayer(border, pattern, rings, i);
                // Cut after all drawing, so that strokes and soft edges are trimmed too. The nail
                // picture stays whole, as it does not lie on the water.
                for (Canvas* c : {&high, &low, &border}) ClipToWater(*c);
                Canvas nail(MARBLE_NAIL_FRAME_W, MARBLE_NAIL_FRAME_H);
                nail.UseFrame(PPU, {0, 0});
                NailLayer(nail, pattern, rings, i);
                out.ResourcePng(ring + "/High", high);
                out.ResourcePng(ring + "/Low", low);
                out.ResourcePng(ring + "/Border", border);
                out.ResourcePng(ring + "/Nail", nail);
            });
    }
}

}  // namespace Artgen
