// Pieces the station layouts place by hand: the painting canvas, dry-skin flakes, the marble bowl and
// dropper, and the particle textures of the effects.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Geometry;

namespace {

void Flake(Canvas& c, int seed) {
    c.UseCentredPixels();
    std::vector<Vec2> pts;
    for (int k = 0; k < 9; ++k) {
        const double a = k * 2 * M_PI / 9, r = 14 + 8 * Draw::Hash(k, 1, seed);
        pts.push_back({static_cast<float>(std::cos(a) * r * 1.2), static_cast<float>(std::sin(a) * r)});
    }
    c.Object([&] { c.Smooth(pts, 0.6); }, Hex(0xF6EDE4), 2.5, 0.15);
    Draw::Speckle(c, {-14, -10}, {14, 10}, 12, 1.4, Hex(0xD9C8B8), seed);
}

void Bowl(Canvas& c) {
    c.UseFrame(PPU, {0, 0});
    c.Object([&] { c.Circle({0, 0}, 4.35); }, Hex(0xF4F1FA), 6, 0.25);
    c.Circle({0, 0}, 3.95);
    c.FillRadial(Hex(0xD4ECFA), Hex(0x9FD0EE), {-0.8f, 0.9f}, 4.6, true);
    c.Stroke(WithAlpha(Hex(0x6FA9D0), 0.6f), 4);
    c.Ellipse({-1.6f, 1.9f}, 0.9, 0.35);
    c.Fill(Color(1, 1, 1, 0.35f));
}

void Water(Canvas& c) {
    c.UseFrame(PPU, {0, 0});
    c.Circle({0, 0}, WATER_RADIUS);
    c.Fill(Color(0.62f, 0.82f, 0.95f, WATER_ALPHA));
    for (int k = 1; k <= 3; ++k) {
        c.Circle({0, 0}, 1.1 * k);
        c.Stroke(Color(1, 1, 1, 0.25f), 4);
    }
}

// The dropper points down-left once the station turns it 135 degrees; its tip is the pivot's far end.
void Dropper(Canvas& c) {
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 40}, 56, 110, 24); }, Catalogue::ROSE, 4, 0.2);
    c.Object([&] { c.RoundRectCentred({0, -30}, 38, 90, 10); }, Color(1, 1, 1, 0.8f), 3, 0.1);
}

void DropperTip(Canvas& c) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    cairo_move_to(cr, -16, 30);
    cairo_line_to(cr, 16, 30);
    cairo_line_to(cr, 5, -30);
    cairo_line_to(cr, -5, -30);
    cairo_close_path(cr);
    c.Fill(Color(1, 1, 1, 0.95f), true);
    c.Stroke(Color(0.7f, 0.7f, 0.7f, 1), 2);
}

// The painting marker, upright with its nib at the bottom centre of the picture; its ink parts are a
// picture of their own, white, so the station can tint them with the chosen colour.
constexpr int DRAW_IMAGE_SCALE = 4;
constexpr int MARKER_W = 90;
constexpr int MARKER_H = 320;

void MarkerBody(Canvas& c) {
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 50}, 70, 200, 22); }, Catalogue::LILAC, 4, 0.2);
    // The plain cap a marker has before it holds a colour; the ink picture's cap covers it.
    c.Object([&] { c.RoundRectCentred({0, 118}, 72, 34, 10); }, Catalogue::CREAM, 3, 0.1);
    c.Object([&] { c.RoundRectCentred({0, -72}, 54, 44, 8); }, Catalogue::CREAM, 3, 0.1);
}

// Everything of the marker that is the ink's colour, in white over the body: the nib, the cap and a
// band round the barrel, so the colour being painted reads at a glance from the whole marker.
void MarkerNib(Canvas& c) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    const Color edge(0.55f, 0.5f, 0.58f, 1);
    c.Object([&] { c.RoundRectCentred({0, 126}, 78, 52, 14); }, Color(1, 1, 1, 1), 0, 0.1);
    c.RoundRectCentred({0, 126}, 78, 52, 14);
    c.Stroke(edge, 3);
    c.RoundRectCentred({0, 34}, 72, 40, 6);
    c.Fill(Color(1, 1, 1, 1), true);
    c.Stroke(edge, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -94);
    cairo_line_to(cr, 22, -94);
    cairo_line_to(cr, 6, -156);
    cairo_line_to(cr, -6, -156);
    cairo_close_path(cr);
    c.Fill(Color(1, 1, 1, 1), true);
    c.Stroke(edge, 3);
}

void Particle(Canvas& c, int kind) {
    c.UseCentredPixels();
    const double r = c.Width() / 2.0 - 2;
    switch (kind) {
        case 0:
            c.Star({0, 0}, r, r * 0.2, 4, 0);
            c.Fill(Color(1, 1, 1, 1));
            break;
        case 1:
            c.Circle({0, 0}, r);
            c.FillRadial(Color(1, 1, 1, 1), Color(1, 1, 1, 0), {0, 0}, r);
            break;
        case 2:
            c.Star({0, 0}, r, r * 0.45, 5);
            c.Fill(Color(1, 1, 1, 1));
            break;
        case 3:
            c.Heart({0, 0}, r * 1.5);
            c.Fill(Color(1, 1, 1, 1));
            break;
        case 4:
            c.RoundRectCentred({0, 0}, r * 1.2, r * 0.6, r * 0.15);
            c.Fill(Color(1, 1, 1, 1));
            break;
        default: {
            // Rays of light that grow behind the finished hand.
            cairo_t* cr = c.Cr();
            for (int k = 0; k < 16; ++k) {
                const double a = k * M_PI / 8;
                cairo_move_to(cr, 0, 0);
                cairo_arc(cr, 0, 0, r, a, a + M_PI / 16);
                cairo_close_path(cr);
            }
            c.FillRadial(Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0), {0, 0}, r);
        }
    }
}

}  // namespace

void AddStationArt(Output& out) {
    out.Queue([&out] {
        // The painting canvas is opaque white: the painting station clears it to the polish colour. It
        // is a quarter of the nail frame and shown four times as large, so the marker's 3 canvas
        // pixels make a line a finger draws rather than a hairline; the nail mask keeps its edges sharp.
        Canvas c(NAIL_FRAME_W / DRAW_IMAGE_SCALE, NAIL_FRAME_H / DRAW_IMAGE_SCALE);
        cairo_set_source_rgb(c.Cr(), 1, 1, 1);
        cairo_paint(c.Cr());
        out.ResourcePng("DrawImage/DrawImage", c);
        Canvas body(MARKER_W, MARKER_H), nib(MARKER_W, MARKER_H);
        MarkerBody(body);
        MarkerNib(nib);
        out.ResourcePng("Stations/Marker", body);
        out.ResourcePng("Stations/MarkerNib", nib);
    });
    out.Queue([&out] {
        for (int k = 1; k <= 4; ++k) {
            Canvas c(64, 56);
            Flake(c, k);
            out.ResourcePng("Stations/Flake_" + std::to_string(k), c);
        }
        Canvas bowl(960, 960), water(BOWL_FRAME, BOWL_FRAME), dropper(80, 200), tip(40, 64);
        Bowl(bowl);
        Water(water);
        Dropper(dropper);
        DropperTip(tip);
        out.ResourcePng("Stations/MarbleBowl", bowl);
        out.ResourcePng("Stations/MarbleWater", water);
        out.ResourcePng("Stations/Dropper", dropper);
        out.ResourcePng("Stations/DropperTip", tip);
    });
    out.Queue([&out] {
        const char* names[] = {"Sparkle", "Glow", "Star", "Heart", "Confetti", "LightRay"};
        for (int k = 0; k < 6; ++k) {
            const int size = k == 5 ? 1200 : 64;
            Canvas c(size, size);
            Particle(c, k);
            out.ResourcePng(std::string("Fx/") + names[k], c);
        }
    });
}

}  // namespace Artgen
