// The tool shop's rows and the tool unlock screen's banners.

#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Output.h"

namespace Artgen {
namespace {

using Catalogue::CREAM;
using Catalogue::GOLD;
using Catalogue::MINT;
using Catalogue::PINK;
using Catalogue::ROSE;

constexpr int ROW_W = 900, ROW_H = 220;

// A shop row: a card with room for the tool on the left and its state on the right. The game tints
// it (a locked tool's card goes grey), so the card is drawn light.
void Row(Canvas& c, bool equipped) {
    c.UseCentredPixels();
    c.Object(
        [&] {
            c.RoundRectCentred({0, 0}, ROW_W - 24, ROW_H - 24, 48);
        },
        equipped ? Hex(0xFFF0F5) : CREAM, equipped ? 0 : 4, 0.2);
    c.RoundRectCentred({-220, 0}, 300, ROW_H - 60, 36);
    c.Fill(WithAlpha(PINK, equipped ? 0.35f : 0.18f));
    if (!equipped) return;
    c.RoundRectCentred({0, 0}, ROW_W - 30, ROW_H - 30, 46);
    c.Stroke(ROSE, 10);
    // The equipped mark: a green tick on a round badge at the right.
    c.Object([&] { c.Circle({330, 0}, 52); }, MINT, 4, 0.2);
    cairo_t* cr = c.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 305, 0);
    cairo_line_to(cr, 324, -22);
    cairo_line_to(cr, 358, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.Stroke(Hex(0xFFFFFF), 14);
}

void Banner(Canvas& c, const std::string& text, Color ribbon) {
    c.UseCentredPixels();
    c.Object([&] { c.Poly({{-440, 70}, {440, 70}, {400, 0}, {440, -70}, {-440, -70}, {-400, 0}}); }, ribbon, 4, 0.2);
    c.RoundRectCentred({0, 40}, 780, 12, 6);
    c.Fill(Color(1, 1, 1, 0.3f));
    c.Text(text, {0, -4}, 84, Hex(0xFFFFFF), true, Darker(ribbon, 0.25f), 5);
    for (float x : {-330.0f, 330.0f}) {
        c.Star({x, 0}, 30, 13, 5);
        c.Fill(GOLD);
    }
}

// The round card the prize stands on: a soft burst of rays in a cream disc.
void PrizeCard(Canvas& c) {
    c.UseCentredPixels();
    cairo_t* cr = c.Cr();
    c.Object([&] { c.Circle({0, 0}, 390); }, CREAM, 5, 0.22);
    cairo_save(cr);
    c.Circle({0, 0}, 372);
    cairo_clip(cr);
    for (int k = 0; k < 24; k += 2) {
        const double a0 = k * M_PI / 12, a1 = (k + 1) * M_PI / 12;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 400, a0, a1);
        cairo_close_path(cr);
        c.Fill(WithAlpha(PINK, 0.22f));
    }
    c.Circle({0, 0}, 372);
    c.FillRadial(Color(1, 1, 1, 0.85f), Color(1, 1, 1, 0), {0, 0}, 300);
    cairo_restore(cr);
    c.Circle({0, 0}, 372);
    c.Stroke(WithAlpha(ROSE, 0.5f), 8);
}

}  // namespace

void AddProgressionArt(Output& out) {
    out.Queue([&out] {
        Canvas row(ROW_W, ROW_H), equipped(ROW_W, ROW_H);
        Row(row, false);
        Row(equipped, true);
        out.ResourcePng("UI/Tools/Row", row);
        out.ResourcePng("UI/Tools/Row_Equipped", equipped);
    });
    out.Queue([&out] {
        Canvas form(900, 180), drill(900, 180);
        Banner(form, "New Form!", ROSE);
        Banner(drill, "New Drill!", Hex(0x8E7CC3));
        out.ResourcePng("UI/Unlock/FormBanner", form);
        out.ResourcePng("UI/Unlock/DrillBanner", drill);
    });
    out.Queue([&out] {
        Canvas card(820, 820);
        PrizeCard(card);
        out.ResourcePng("UI/Unlock/Card", card);
    });
}

}  // namespace Artgen
