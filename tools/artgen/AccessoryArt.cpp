// The accessories: gems, pearls, bows and charms, each as a list icon and as the piece set on a nail.
#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Motifs.h"

namespace Artgen {

namespace {

// Draws the accessories in code, with one queued job per catalogue id that makes a bare piece for
// the nail and a list icon on a cream tile. A table row picks the painter, shape and colour, and
// the same painter serves both pictures at different radii, so the two agree. Painters work around
// (0,0) with y up, so the canvas must be switched to centred pixels first. Later layers cover
// earlier ones, so the order of the calls matters.
enum class Kind { Gem, Pearl, Pearls, Bow, Charm };
struct Accessory {
    Kind kind;
    int shape;  // gem cut or charm motif
    uint32_t rgb;
};
// A row's position is the id less one: id 10 is row 9, the charm with motif 2. Reordering rows
// would change what existing ids look like. Pearls and bows do not read the shape.
constexpr auto ACCESSORIES = Catalogue::Rows<Accessory, Catalogue::ACCESSORIES>({
    {Kind::Gem, 0, 0xF78FB3},
    {Kind::Gem, 1, 0xE8495F},
    {Kind::Gem, 2, 0x7FB8F0},
    {Kind::Gem, 3, 0x7FD9B4},
    {Kind::Gem, 4, 0xF5C451},
    {Kind::Pearl, 0, 0xFFF6F0},
    {Kind::Pearls, 0, 0xFDEFF4},
    {Kind::Bow, 0, 0xF7A1C4},
    {Kind::Bow, 0, 0xA9C8F7},
    {Kind::Charm, 2, 0xF5C451},
    {Kind::Charm, 4, 0xD8D4E6},
    {Kind::Charm, 1, 0xF5C451},
    {Kind::Charm, 5, 0xC3B1F0},
    {Kind::Charm, 3, 0xF7A1C4},
    {Kind::Charm, 14, 0xF5C451},
    {Kind::Charm, 7, 0xE8495F},
    {Kind::Charm, 17, 0x6CC98A},
});

// Leaves the outline as the current path and paints nothing, so the caller can fill it or clip to
// it. A cut without a case, such as 0, becomes an octagon.
void GemPath(Canvas& c, int cut, double r) {
    switch (cut) {
        case 1: c.Heart({0, 0}, r * 2.0); break;
        case 2: c.RoundRectCentred({0, 0}, r * 1.6, r * 1.6, r * 0.2); break;
        case 3: {
            cairo_t* cr = c.Cr();
            cairo_move_to(cr, 0, r * 1.05);
            cairo_curve_to(cr, r * 0.35, r * 0.6, r * 0.75, r * 0.1, r * 0.75, -r * 0.25);
            // The negative arc runs from the right side underneath to the left, down to y = -r; a
            // plain cairo_arc would go over the top and spoil the drop.
            cairo_arc_negative(cr, 0, -r * 0.25, r * 0.75, 0, M_PI);
            cairo_curve_to(cr, -r * 0.75, r * 0.1, -r * 0.35, r * 0.6, 0, r * 1.05);
            cairo_close_path(cr);
            break;
        }
        case 4: c.Star({0, 0}, r * 1.05, r * 0.48, 5); break;
        default: {
            std::vector<Vec2> pts;
            for (int k = 0; k < 8; ++k) {
                const double a = M_PI / 8 + k * M_PI / 4;
                pts.push_back({static_cast<float>(std::cos(a) * r), static_cast<float>(std::sin(a) * r)});
            }
            c.Poly(pts);
        }
    }
}

void Gem(Canvas& c, int cut, Color col, double r) {
    cairo_t* cr = c.Cr();
    c.Object([&] { GemPath(c, cut, r); }, col, 3, 0.25);
    cairo_save(cr);
    GemPath(c, cut, r);
    cairo_clip(cr);
    // Facets: light from the top left.
    for (int k = 0; k < 8; ++k) {
        const double a0 = k * M_PI / 4, a1 = a0 + M_PI / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a0) * r * 1.5, std::sin(a0) * r * 1.5);
        cairo_line_to(cr, std::cos(a1) * r * 1.5, std::sin(a1) * r * 1.5);
        cairo_close_path(cr);
        // Compares the wedge's middle with 2.3 radians, the upper left. The wedge from 90 to 135
        // degrees gets about 0.97, a white veil of alpha 0.34; the opposite one gets about 0.03
        // and is slightly darkened.
        const float light = static_cast<float>(0.5 + 0.5 * std::cos(a0 + M_PI / 8 - 2.3));
        c.Fill(light > 0.5f ? Color(1, 1, 1, 0.35f * light) : Color(0, 0, 0, 0.12f * (1 - light)));
    }
    // Cairo does not keep the path in the saved state, so the half-size outline survives the
    // restore and is filled as the gem's flat top.
    cairo_save(cr);
    cairo_scale(cr, 0.5, 0.5);
    GemPath(c, cut, r);
    cairo_restore(cr);
    c.Fill(WithAlpha(Lighter(col, 0.45f), 0.8f));
    cairo_restore(cr);
    c.Star({static_cast<float>(-r * 0.35), static_cast<float>(r * 0.4)}, r * 0.28, r * 0.06, 4, 0);
    c.Fill(Color(1, 1, 1, 1));
}

void Pearl(Canvas& c, Vec2 p, double r, Color col) {
    c.Object([&] { c.Circle(p, r); }, col, 2.5, 0.22);
    c.Circle(p, r);
    // The highlight fades out at 1.1 r from its centre, so the lower right rim, about 1.5 r away,
    // keeps the plain colour.
    c.FillRadial(Color(1, 1, 1, 0.9f), Color(1, 0.9f, 0.95f, 0.0f),
                 {static_cast<float>(p.x - r * 0.35), static_cast<float>(p.y + r * 0.35)}, r * 1.1);
    c.Circle({static_cast<float>(p.x - r * 0.35), static_cast<float>(p.y + r * 0.35)}, r * 0.18);
    c.Fill(Color(1, 1, 1, 0.95f));
}

void Bow(Canvas& c, Color col, double r) {
    cairo_t* cr = c.Cr();
    auto wing = [&](double s) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * r * 0.6, r * 0.9, s * r * 1.25, r * 0.6, s * r * 1.1, 0);
        cairo_curve_to(cr, s * r * 1.25, -r * 0.6, s * r * 0.6, -r * 0.9, 0, 0);
        cairo_close_path(cr);
    };
    c.Object(
        [&] {
            c.Poly({{static_cast<float>(-r * 0.15), 0},
                    {static_cast<float>(-r * 0.6), static_cast<float>(-r * 1.1)},
                    {static_cast<float>(-r * 0.2), static_cast<float>(-r * 1.0)}});
        },
        Darker(col, 0.1f), 2.5, 0.15);
    c.Object(
        [&] {
            c.Poly({{static_cast<float>(r * 0.15), 0},
                    {static_cast<float>(r * 0.6), static_cast<float>(-r * 1.1)},
                    {static_cast<float>(r * 0.2), static_cast<float>(-r * 1.0)}});
        },
        Darker(col, 0.1f), 2.5, 0.15);
    c.Object([&] { wing(-1); }, col, 3, 0.2);
    c.Object([&] { wing(1); }, col, 3, 0.2);
    c.Object([&] { c.Ellipse({0, 0}, r * 0.26, r * 0.3); }, Lighter(col, 0.2f), 3, 0);
    c.Ellipse({static_cast<float>(-r * 0.6), static_cast<float>(r * 0.25)}, r * 0.25, r * 0.12);
    c.Fill(Color(1, 1, 1, 0.5f));
}

void Charm(Canvas& c, int motif, Color metal, double r) {
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_scale(cr, r * 2.1, r * 2.1);
    c.Shadow([&] { Motifs::Fill(c, motif, Color(0, 0, 0, 1)); }, Color(0.3f, 0.2f, 0.3f, 0.3f), 0, 3, 6);
    Motifs::Fill(c, motif, Darker(metal, 0.25f));
    // Transforms add up from here. This smaller copy, moved up and left, lets the dark one show as
    // an edge; the last is 0.92 x 0.55, about half size, and serves as the shine.
    cairo_translate(cr, -0.015, 0.02);
    cairo_scale(cr, 0.92, 0.92);
    Motifs::Fill(c, motif, metal);
    cairo_scale(cr, 0.55, 0.55);
    cairo_translate(cr, -0.12, 0.12);
    Motifs::Fill(c, motif, WithAlpha(Lighter(metal, 0.6f), 0.55f));
    cairo_restore(cr);
}

void Piece(Canvas& c, const Accessory& a, double r) {
    const Color col = Hex(a.rgb);
    switch (a.kind) {
        case Kind::Gem: Gem(c, a.shape, col, r); break;
        case Kind::Pearl: Pearl(c, {0, 0}, r * 0.8, col); break;
        case Kind::Pearls:
            // The upper pearl's centre is about 1.01 r from the lower two, against radii adding up
            // to 0.95 r, so the three nearly touch without overlapping.
            Pearl(c, {static_cast<float>(-r * 0.62), static_cast<float>(-r * 0.35)}, r * 0.45, col);
            Pearl(c, {static_cast<float>(r * 0.62), static_cast<float>(-r * 0.35)}, r * 0.45, col);
            Pearl(c, {0, static_cast<float>(r * 0.45)}, r * 0.5, col);
            break;
        // The wings reach about 1.12 times the radius given, hence the 0.8: at r = 36 they end
        // some 32 pixels from the middle.
        case Kind::Bow: Bow(c, col, r * 0.8); break;
        case Kind::Charm: Charm(c, a.shape, col, r); break;
    }
}

}  // namespace

void AddAccessories(Output& out) {
    // The id is captured by value, so a job keeps its own number however late it runs; out is a
    // reference and must outlive the jobs.
    for (int id = 1; id <= Catalogue::ACCESSORIES; ++id)
        out.Queue([&out, id] {
            const Accessory& a = ACCESSORIES[id - 1];
            const std::string dir = "Accessories/" + std::to_string(id);
            // On the nail: about two thirds of a nail's width.
            Canvas piece(96, 96);
            piece.UseCentredPixels();
            Piece(piece, a, 36);
            out.ResourcePng(dir + "/" + std::to_string(id), piece);
            Canvas icon(200, 200);
            icon.UseCentredPixels();
            icon.Object([&] { icon.RoundRectCentred({0, 0}, 190, 190, 40); }, Catalogue::CREAM, 4, 0.18);
            Piece(icon, a, 62);
            out.ResourcePng(dir + "/Icon", icon);
        });
}

}  // namespace Artgen
