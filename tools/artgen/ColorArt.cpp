// The four colour families: their data assets and their icons, jars and bottles.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using nlohmann::json;

namespace {

// Writes the colour data assets and paints the pictures that go with them: a swatch and a jar for
// powders, a swatch and a bottle for stencil colours, a drop for marble colours. AddColors queues
// one job for the JSON and one per colour for the pictures, and both take the colour from the same
// catalogue functions, so asset and picture agree. The painters set the centred, y-up frame
// themselves and use fixed coordinates, so the canvas must have the size they are laid out for.
json ColorAsset(int id, Color c, bool glow, int dayUnlock) {
    // Four decimals are finer than a colour step of 1/255: 247/255 is written as 0.9686 and still
    // rounds back to 247.
    auto r = [](float v) { return std::round(v * 10000.0) / 10000.0; };
    return {{"id", id},
            {"color", json::array({r(c.r), r(c.g), r(c.b), r(c.a)})},
            {"isSingleColor", true},
            {"isGlowColor", glow},
            {"dayUnlock", dayUnlock}};
}

void Swatch(Canvas& c, Color col, bool glow, int seed) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    // The halo takes the place of the drop shadow, which is why the disc below gets a shadow alpha
    // of 0 when it glows.
    if (glow) c.Shadow([&] { c.Circle({0, 0}, 76); }, WithAlpha(Lighter(col, 0.3f), 0.9f), 0, 0, 30);
    c.Object([&] { c.Circle({0, 0}, 78); }, col, 5, glow ? 0.0 : 0.2);
    cairo_save(cr);
    // Four pixels inside the disc's edge, so that grains and gloss stay off the outline.
    c.Circle({0, 0}, 74);
    cairo_clip(cr);
    Draw::Speckle(c, {-80, -80}, {80, 80}, glow ? 70 : 120, glow ? 2.2 : 1.5,
                  glow ? Color(1, 1, 1, 0.95f) : WithAlpha(Lighter(col, 0.4f), 0.8f), seed);
    c.Ellipse({-24, 34}, 30, 18);
    c.Fill(Color(1, 1, 1, 0.42f));
    cairo_restore(cr);
    if (glow)
        for (int k = 0; k < 3; ++k) {
            // For k = 0 to 2 the sparkles lie at (-40, 28), (5, -30) and (50, 28), with outer
            // radii of 14, 11 and 8.
            const Vec2 p = {static_cast<float>(-40 + 45 * k), static_cast<float>(k == 1 ? -30 : 28)};
            c.Star(p, 14 - 3 * k, 3.5, 4, 0);
            c.Fill(Color(1, 1, 1, 1));
        }
}

// An open jar of powder, seen from the front, 320 x 380 px.
void PowderJar(Canvas& c, Color col, bool glow, int seed) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    auto jar = [&] { c.RoundRectCentred({0, -40}, 250, 230, 60); };
    c.Shadow(jar, Color(0.35f, 0.2f, 0.3f, 0.25f), 0, 10, 20);
    c.RoundRectCentred({0, -40}, 250, 230, 60);
    // The path is kept so that the stroke follows the same outline.
    c.Fill(Color(1, 1, 1, 0.55f), true);
    c.Stroke(WithAlpha(Catalogue::INK, 0.35f), 4);
    cairo_save(cr);
    c.RoundRectCentred({0, -48}, 226, 200, 52);
    cairo_clip(cr);
    // The powder's body ends at -160 + 175 = 15, the height at which the ellipse for its surface
    // is centred. That ellipse's half width of 113 is half of the 226 wide inside, so it meets the
    // glass on both sides.
    cairo_rectangle(cr, -130, -160, 260, 175);
    c.FillVertical(Lighter(col, 0.15f), Darker(col, 0.1f), 15, -160);
    c.Ellipse({0, 15}, 113, 26);
    c.Fill(Lighter(col, 0.25f));
    Draw::Speckle(c, {-120, -150}, {120, 30}, 140, 2.0, glow ? Color(1, 1, 1, 1) : WithAlpha(Lighter(col, 0.45f), 0.9f),
                  seed);
    // Without this restore the lid and the rim would be cut to the jar's inside.
    cairo_restore(cr);
    // The lid leaning behind, then the rim.
    c.Object([&] { c.RoundRectCentred({40, 140}, 230, 56, 26); }, Catalogue::PINK, 4, 0.15);
    c.RoundRectCentred({40, 132}, 200, 14, 7);
    c.Fill(Color(1, 1, 1, 0.5f));
    c.Object([&] { c.RoundRectCentred({0, 74}, 262, 34, 17); }, Catalogue::CREAM, 4, 0);
    c.RoundRectCentred({-82, -40}, 22, 140, 11);
    c.Fill(Color(1, 1, 1, 0.55f));
    if (glow) {
        c.Star({95, -5}, 22, 5, 4, 0);
        c.Fill(Color(1, 1, 1, 1));
    }
}

// A polish bottle, 260 x 400 px.
void PolishBottle(Canvas& c, Color col) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 120}, 74, 150, 22); }, Catalogue::INK, 4, 0.15);
    c.RoundRectCentred({-16, 126}, 12, 120, 6);
    c.Fill(Color(1, 1, 1, 0.3f));
    c.Object([&] { c.RoundRectCentred({0, 38}, 110, 30, 12); }, Darker(Catalogue::INK, 0.1f), 3, 0);
    auto glass = [&] { c.RoundRectCentred({0, -80}, 210, 210, 70); };
    c.Shadow(glass, Color(0.35f, 0.2f, 0.3f, 0.25f), 0, 10, 20);
    // Fill and stroke share one path, which must hold the glass alone, so whatever was current
    // before is cleared.
    cairo_new_path(cr);
    glass();
    c.FillVertical(Lighter(col, 0.1f), Darker(col, 0.12f), 25, -185, true);
    c.Stroke(WithAlpha(Darker(col, 0.35f), 0.9f), 4);
    c.RoundRectCentred({-62, -70}, 26, 130, 13);
    c.Fill(Color(1, 1, 1, 0.45f));
    c.Circle({-58, 0}, 9);
    c.Fill(Color(1, 1, 1, 0.6f));
}

void MarbleDrop(Canvas& c, Color col) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    auto drop = [&] {
        cairo_move_to(cr, 0, 64);
        // The second control point (52, 4) lies straight above the arc's start, so the side runs
        // into the round bottom without a corner.
        cairo_curve_to(cr, 20, 30, 52, 4, 52, -22);
        cairo_arc_negative(cr, 0, -22, 52, 0, M_PI);
        cairo_curve_to(cr, -52, 4, -20, 30, 0, 64);
        cairo_close_path(cr);
    };
    c.Object(drop, col, 5, 0.2);
    c.Ellipse({-18, -10}, 12, 20);
    c.Fill(Color(1, 1, 1, 0.5f));
}

}  // namespace

void AddColors(Output& out) {
    using namespace Catalogue;
    out.Queue([&out] {
        // Ids restart at 1 in each family and the folder tells them apart. Only normal powders
        // take an unlock day from the catalogue; the other three families get 0.
        for (int id = 1; id <= NORMAL_POWDERS; ++id)
            out.ResourceJson("ColorDataSO/Powders/Normal/" + std::to_string(id),
                             ColorAsset(id, NormalPowder(id), false, NORMAL_POWDERS_ROWS[id - 1].dayUnlock).dump(2));
        for (int id = 1; id <= GLOW_POWDERS; ++id)
            out.ResourceJson("ColorDataSO/Powders/Glow/" + std::to_string(id),
                             ColorAsset(id, GlowPowder(id), true, 0).dump(2));
        for (int id = 1; id <= STENCIL_COLORS; ++id)
            out.ResourceJson("ColorDataSO/StencilsAndPaint/" + std::to_string(id),
                             ColorAsset(id, StencilColor(id), false, 0).dump(2));
        for (int id = 1; id <= MARBLE_COLORS; ++id)
            out.ResourceJson("ColorDataSO/Marble/" + std::to_string(id),
                             ColorAsset(id, MarbleColor(id), false, 0).dump(2));
    });
    for (bool glow : {false, true}) {
        const int count = glow ? GLOW_POWDERS : NORMAL_POWDERS;
        for (int id = 1; id <= count; ++id)
            out.Queue([&out, id, glow] {
                const Color col = glow ? GlowPowder(id) : NormalPowder(id);
                const std::string dir =
                    std::string("ColorIcons/Powders/") + (glow ? "Glow/" : "Normal/") + std::to_string(id);
                Canvas icon(200, 200), jar(320, 380);
                // The id is the seed for both swatch and jar, so it does not depend on the order
                // in which the jobs run.
                Swatch(icon, col, glow, id);
                PowderJar(jar, col, glow, id);
                out.StreamingPng(dir + "/Icon.png", icon);
                out.StreamingPng(dir + "/Powder.png", jar);
            });
    }
    for (int id = 1; id <= STENCIL_COLORS; ++id)
        out.Queue([&out, id] {
            const std::string dir = "ColorIcons/StencilsAndPaint/" + std::to_string(id);
            Canvas icon(200, 200), bottle(260, 400);
            // Stencil colour 1 gets seed 41, not the 1 that the first powders use.
            Swatch(icon, StencilColor(id), false, 40 + id);
            PolishBottle(bottle, StencilColor(id));
            out.StreamingPng(dir + "/Icon.png", icon);
            out.StreamingPng(dir + "/Polish.png", bottle);
        });
    for (int id = 1; id <= MARBLE_COLORS; ++id)
        out.Queue([&out, id] {
            Canvas icon(160, 160);
            MarbleDrop(icon, MarbleColor(id));
            out.StreamingPng("ColorIcons/Marble/" + std::to_string(id) + ".png", icon);
        });
}

}  // namespace Artgen
