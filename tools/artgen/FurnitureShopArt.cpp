// The furniture shop: an upgrade card per track with its icon, the arrow that marks an upgrade to
// take, the frame around the parlour's preview and the burst played after an upgrade.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Catalogue;

namespace {

void Queue(Output& out, const std::string& path, int w, int h, std::function<void(Canvas&)> draw) {
    out.Queue([&out, path, w, h, draw] {
        Canvas c(w, h);
        c.UseCentredPixels();
        draw(c);
        out.ResourcePng("UI/Furniture/" + path, c);
    });
}

// A swatch of wallpaper: stripes and a dado rail, as the parlour's walls have.
void WallIcon(Canvas& c) {
    c.Object([&] { c.RoundRectCentred({0, 0}, 130, 130, 24); }, Hex(0xFBE3EA), 5, 0.15);
    cairo_save(c.Cr());
    c.RoundRectCentred({0, 0}, 130, 130, 24);
    cairo_clip(c.Cr());
    for (int x = -60; x < 70; x += 30) {
        cairo_rectangle(c.Cr(), x, -65, 14, 130);
        c.Fill(WithAlpha(PINK, 0.55f));
    }
    cairo_rectangle(c.Cr(), -65, -65, 130, 40);
    c.Fill(Hex(0xF1D2DC));
    cairo_rectangle(c.Cr(), -65, -30, 130, 8);
    c.Fill(CREAM);
    cairo_restore(c.Cr());
}

// Floor tiles in a checker, seen from above.
void FloorIcon(Canvas& c) {
    c.Object([&] { c.RoundRectCentred({0, 0}, 130, 130, 24); }, Hex(0xE3D2F0), 5, 0.15);
    cairo_save(c.Cr());
    c.RoundRectCentred({0, 0}, 130, 130, 24);
    cairo_clip(c.Cr());
    for (int y = -65; y < 65; y += 43)
        for (int x = -65; x < 65; x += 43) {
            c.RoundRectCentred({static_cast<float>(x + 21), static_cast<float>(y + 21)}, 37, 37, 6);
            c.Fill(((x + y + 130) / 43) % 2 ? Lighter(LILAC, 0.45f) : Lighter(LILAC, 0.15f));
        }
    cairo_restore(c.Cr());
}

// A little armchair.
void InteriorIcon(Canvas& c) {
    c.Object([&] { c.RoundRectCentred({0, 8}, 100, 86, 28); }, PINK, 5);
    c.Object([&] { c.RoundRectCentred({-56, -14}, 30, 70, 14); }, Darker(PINK, 0.08f), 4);
    c.Object([&] { c.RoundRectCentred({56, -14}, 30, 70, 14); }, Darker(PINK, 0.08f), 4);
    c.Object([&] { c.RoundRectCentred({0, -30}, 100, 34, 14); }, Lighter(PINK, 0.2f), 4);
    for (int x : {-46, 46})
        c.Object([&] { c.RoundRectCentred({static_cast<float>(x), -60}, 10, 20, 4); }, INK, 2, 0);
}

}  // namespace

void AddFurnitureShop(Output& out) {
    Queue(out, "Card", 300, 420, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 284, 404, 44); }, Hex(0xFFFFFF), 5, 0.22);
        c.RoundRectCentred({0, 90}, 244, 190, 32);
        c.Fill(Hex(0xFFF0F6));
    });
    Queue(out, "Wall", 150, 150, WallIcon);
    Queue(out, "Floor", 150, 150, FloorIcon);
    Queue(out, "Interior", 150, 150, InteriorIcon);
    Queue(out, "Arrow", 90, 90, [](Canvas& c) {
        c.Object([&] { c.Circle({0, 0}, 38); }, Hex(0x5CC99A), 4, 0.2);
        c.Poly({{0, 24}, {22, 0}, {9, 0}, {9, -22}, {-9, -22}, {-9, 0}, {-22, 0}});
        c.Fill(Hex(0xFFFFFF));
    });
    // A frame only: the parlour shows through the middle, so nothing (not even a shadow) is drawn
    // inside it.
    Queue(out, "PreviewFrame", 680, 640, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        auto ring = [&](double grow) {
            c.RoundRectCentred({0, 0}, 664 + grow, 624 + grow, 56 + grow / 2);
            c.RoundRectCentred({0, 0}, 612 - grow, 572 - grow, 34);
        };
        ring(0);
        c.Fill(CREAM, true);
        c.Stroke(WithAlpha(INK, 0.35f), 4);
        c.RoundRectCentred({0, 0}, 638, 598, 46);
        c.StrokeDashed(WithAlpha(PINK, 0.9f), 4, 16);
    });
    Queue(out, "Burst", 400, 400, [](Canvas& c) {
        for (int k = 0; k < 12; ++k) {
            const double a = k * M_PI / 6;
            const float r = k % 2 ? 120.0f : 160.0f;
            c.Star({static_cast<float>(std::cos(a) * r), static_cast<float>(std::sin(a) * r)}, k % 2 ? 22 : 32,
                   k % 2 ? 9 : 13, 4);
            c.Fill(k % 3 ? WithAlpha(GOLD, 0.95f) : WithAlpha(Hex(0xFFFFFF), 0.95f), true);
            c.Stroke(WithAlpha(Hex(0xE5A92E), 0.6f), 2);
        }
        c.Circle({0, 0}, 110);
        c.FillRadial(Color(1, 1, 0.9f, 0.7f), Color(1, 1, 0.9f, 0), {0, 0}, 110);
    });
}

}  // namespace Artgen
