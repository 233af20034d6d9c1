// The 25 stencils: list icon, the sheet laid on the nails, its paint layer, and the design that stays.
// The sheet and the design share the nail frame, so they sit on the nails when placed at the origin.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Motifs.h"

namespace Artgen {

using namespace Geometry;

namespace {

bool IsSpecial(int id) { return id >= Catalogue::FIRST_SPECIAL_STENCIL; }

// Motif size: it must fit inside the narrowest filed shape, so it stays on the nail bed.
double MotifSize(int finger) { return NailOf(finger).halfWidth * 2 * 0.78; }

void MotifAt(Canvas& c, int id, int finger, Color fill, bool white) {
    cairo_t* cr = c.Cr();
    const Nail n = NailOf(finger);
    const Vec2 p = NailCentre(finger);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, -n.angleDeg * M_PI / 180);
    cairo_scale(cr, MotifSize(finger), MotifSize(finger));
    if (IsSpecial(id))
        Motifs::Special(c, id - Catalogue::FIRST_SPECIAL_STENCIL, white);
    else
        Motifs::Fill(c, id, fill);
    cairo_restore(cr);
}

void Design(Canvas& c, int id) {
    for (int i = 0; i < NAILS; ++i) MotifAt(c, id, i, Color(1, 1, 1, 1), false);
}

// A film patch over one nail bed.
void Patch(Canvas& c, int finger) {
    const Nail n = NailOf(finger);
    cairo_t* cr = c.Cr();
    const Vec2 p = n.At(0, n.bedLength * 0.55f);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, -n.angleDeg * M_PI / 180);
    c.RoundRectCentred({0, 0}, n.halfWidth * 2.6, n.bedLength * 1.55, n.halfWidth * 0.9);
    cairo_restore(cr);
}

void Sheet(Canvas& c, int id) {
    cairo_t* cr = c.Cr();
    for (int i = 0; i < NAILS; ++i) {
        c.Shadow([&] { Patch(c, i); }, Color(0.3f, 0.2f, 0.35f, 0.2f), 0, 4, 8);
        // The film with the design cut out of it.
        cairo_push_group(cr);
        Patch(c, i);
        c.Fill(WithAlpha(Hex(0xEDE4FF), 0.78f), true);
        c.Stroke(WithAlpha(Catalogue::LILAC, 0.95f), 3);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        MotifAt(c, id, i, Color(0, 0, 0, 1), false);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        // A tab to peel by.
        const Nail n = NailOf(i);
        c.Circle(n.At(n.halfWidth * 1.05f, n.bedLength * 1.2f), 0.08);
        c.Fill(WithAlpha(Catalogue::LILAC, 0.9f));
    }
}

void Paint(Canvas& c) {
    cairo_t* cr = c.Cr();
    for (int i = 0; i < NAILS; ++i) {
        cairo_save(cr);
        Patch(c, i);
        cairo_clip(cr);
        Patch(c, i);
        c.Fill(Color(1, 1, 1, 0.82f));
        // Brush marks so the paint reads as paint once tinted.
        const Nail n = NailOf(i);
        for (int k = -3; k <= 3; ++k) {
            cairo_new_path(cr);
            const Vec2 a = n.At(k * n.halfWidth * 0.3f, -0.3f),
                       b = n.At(k * n.halfWidth * 0.3f + 0.1f, n.bedLength + 0.4f);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            c.Stroke(Color(0.86f, 0.86f, 0.86f, 0.5f), 4);
        }
        cairo_restore(cr);
    }
}

void Icon(Canvas& c, int id) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 0}, 196, 196, 40); }, Catalogue::CREAM, 4, 0.18);
    const Color tone = Mix(Catalogue::ROSE, Catalogue::LILAC, static_cast<float>((id * 37) % 11) / 10.0f);
    cairo_save(cr);
    cairo_scale(cr, 140, 140);
    if (IsSpecial(id))
        Motifs::Special(c, id - Catalogue::FIRST_SPECIAL_STENCIL, false);
    else
        Motifs::Fill(c, id, tone);
    cairo_restore(cr);
}

}  // namespace

void AddStencils(Output& out) {
    for (int id = 1; id <= Catalogue::STENCILS; ++id)
        out.Queue([&out, id] {
            const std::string sa = "Stencils/" + std::to_string(id);
            Canvas design(NAIL_FRAME_W, NAIL_FRAME_H), sheet(NAIL_FRAME_W, NAIL_FRAME_H),
                paint(NAIL_FRAME_W, NAIL_FRAME_H);
            Design(Draw::NailFrame(design), id);
            Sheet(Draw::NailFrame(sheet), id);
            Paint(Draw::NailFrame(paint));
            Canvas icon(220, 220);
            Icon(icon, id);
            out.ResourcePng(sa + "/Stencil", design);
            out.StreamingPng(sa + "/Base.png", sheet);
            out.StreamingPng(sa + "/Paint.png", paint);
            out.StreamingPng(sa + "/Icon.png", icon);
        });
}

}  // namespace Artgen
