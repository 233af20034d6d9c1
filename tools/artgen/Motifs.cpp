/*
 * Draws small designs around the origin as cairo paths, either numbered motifs in one given colour
 * or a few special ones in several colours. Fill starts from an empty path and the winding rule;
 * each case then either leaves a path for the shared fill at the end, or paints itself and
 * returns. Special paints from back to front, finishing one colour before the next path begins.
 * Coordinates span about one unit, so the caller's transform decides size and place. Both share
 * the context's current path and fill rule with whatever is drawn before and after.
 */
#include "tools/artgen/Motifs.h"

#include <cairo.h>

#include <cmath>

namespace Artgen::Motifs {

namespace {

// Adds n circles of radius pr around the origin, the first at angle offset. With the values used
// here neighbours overlap, and the winding rule keeps the overlaps solid.
void Petals(Canvas& c, int n, double r, double pr, double offset = 0) {
    for (int k = 0; k < n; ++k) {
        const double a = offset + k * 2 * M_PI / n;
        c.Ellipse({static_cast<float>(std::cos(a) * r), static_cast<float>(std::sin(a) * r)}, pr, pr);
    }
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

}  // namespace

void Fill(Canvas& c, int kind, Color fill) {
    cairo_t* cr = c.Cr();
    // Path and fill rule live in the cairo context, so leftovers from earlier drawing are cleared
    // here.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (kind) {
        case 1: c.Heart({0, 0}, 0.95); break;
        case 2: c.Star({0, 0}, 0.5, 0.22, 5); break;
        case 3:
            Petals(c, 5, 0.24, 0.2, M_PI / 2);
            c.Fill(fill);
            cairo_new_path(cr);
            c.Circle({0, 0}, 0.13);
            c.Fill(Darker(fill, 0.0f));
            return;
        case 4:  // crescent: the disc minus a shifted disc, kept inside the first
            cairo_save(cr);
            c.Circle({0, 0}, 0.45);
            cairo_clip(cr);
            // Even-odd drops the area shared by both discs. The shifted disc sticks out past the
            // first by about 0.18, which would be filled too if the clip did not cut it off. The
            // restore puts the fill rule back along with the clip.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            c.Circle({0, 0}, 0.45);
            c.Circle({0.2f, 0.12f}, 0.4);
            c.Fill(fill);
            cairo_restore(cr);
            return;
        case 5:  // butterfly
            c.Ellipse({-0.22f, 0.15f}, 0.24, 0.2);
            c.Ellipse({0.22f, 0.15f}, 0.24, 0.2);
            c.Ellipse({-0.17f, -0.18f}, 0.16, 0.14);
            c.Ellipse({0.17f, -0.18f}, 0.16, 0.14);
            c.Ellipse({0, 0}, 0.05, 0.3);
            break;
        case 6:  // leaf
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.45, -0.2, 0.35, 0.35, 0, 0.5);
            cairo_curve_to(cr, -0.35, 0.35, -0.45, -0.2, 0, -0.5);
            break;
        case 7:  // cherries
            c.Circle({-0.2f, -0.22f}, 0.17);
            c.Circle({0.2f, -0.26f}, 0.17);
            c.Fill(fill);
            Line(cr, -0.2, -0.1, 0.05, 0.4);
            Line(cr, 0.2, -0.12, 0.05, 0.4);
            c.Stroke(fill, 5);
            return;
        case 8:
            c.Poly({{0.12f, 0.5f}, {-0.25f, -0.02f}, {0.02f, -0.02f}, {-0.12f, -0.5f}, {0.27f, 0.08f}, {0.0f, 0.08f}});
            break;
        case 9:  // cloud
            c.Circle({-0.2f, -0.05f}, 0.2);
            c.Circle({0.05f, 0.08f}, 0.25);
            c.Circle({0.27f, -0.07f}, 0.17);
            c.RoundRect(-0.38, -0.25, 0.78, 0.22, 0.11);
            break;
        case 10:  // sun
            c.Circle({0, 0}, 0.24);
            c.Fill(fill);
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4;
                // Rays run from 0.33 to 0.47, so they start clear of the disc, which ends at 0.24.
                Line(cr, std::cos(a) * 0.33, std::sin(a) * 0.33, std::cos(a) * 0.47, std::sin(a) * 0.47);
            }
            c.Stroke(fill, 5);
            return;
        case 11:  // drop
            cairo_move_to(cr, 0, 0.5);
            cairo_curve_to(cr, 0.15, 0.25, 0.34, 0.05, 0.34, -0.15);
            // The negative arc goes from the right side under the centre to the left, down to y =
            // -0.49. A plain cairo_arc would pass over the top instead and lose the round bottom.
            cairo_arc_negative(cr, 0, -0.15, 0.34, 0, M_PI);
            cairo_curve_to(cr, -0.34, 0.05, -0.15, 0.25, 0, 0.5);
            break;
        case 12:  // music note
            c.Ellipse({-0.12f, -0.3f}, 0.17, 0.13);
            c.RoundRect(0.0, -0.3, 0.08, 0.75, 0.03);
            c.Poly({{0.04f, 0.45f}, {0.32f, 0.3f}, {0.32f, 0.15f}, {0.04f, 0.3f}});
            break;
        case 13:  // bow
            c.Poly({{0, 0}, {-0.46f, 0.26f}, {-0.46f, -0.26f}});
            c.Poly({{0, 0}, {0.46f, 0.26f}, {0.46f, -0.26f}});
            c.Circle({0, 0}, 0.1);
            break;
        case 14:
            c.Poly({{-0.42f, -0.3f},
                    {0.42f, -0.3f},
                    {0.46f, 0.3f},
                    {0.22f, 0.05f},
                    {0, 0.38f},
                    {-0.22f, 0.05f},
                    {-0.46f, 0.3f}});
            break;
        case 15:  // paw
            c.Ellipse({0, -0.15f}, 0.24, 0.2);
            c.Circle({-0.3f, 0.12f}, 0.1);
            c.Circle({-0.11f, 0.3f}, 0.1);
            c.Circle({0.11f, 0.3f}, 0.1);
            c.Circle({0.3f, 0.12f}, 0.1);
            break;
        case 16: c.Poly({{0, 0.48f}, {0.36f, 0.12f}, {0, -0.48f}, {-0.36f, 0.12f}}); break;
        case 17:
            Petals(c, 4, 0.2, 0.18, M_PI / 4);
            c.Fill(fill);
            Line(cr, 0, 0, 0.1, -0.48);
            c.Stroke(fill, 5);
            return;
        case 18:  // smile
            // Even-odd turns the eyes and mouth, which lie inside the face disc, into holes that
            // show what is underneath.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            c.Circle({0, 0}, 0.45);
            c.Circle({-0.15f, 0.12f}, 0.07);
            c.Circle({0.15f, 0.12f}, 0.07);
            // Without a new sub-path, the arc would be joined by a line to the eye drawn before
            // it. The mouth is an outer arc one way and a tighter arc back, 0.08 thick at its
            // lowest point.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0.02, 0.25, -0.3, -M_PI + 0.3);
            cairo_arc(cr, 0, 0.02, 0.17, -M_PI + 0.4, -0.4);
            cairo_close_path(cr);
            break;
        case 19:  // snowflake
            // Three lines through the centre, 60 degrees apart, make six arms. They are stroked
            // first, which leaves the hub for the shared fill below.
            for (int k = 0; k < 3; ++k) {
                const double a = k * M_PI / 3 + M_PI / 2;
                Line(cr, -std::cos(a) * 0.46, -std::sin(a) * 0.46, std::cos(a) * 0.46, std::sin(a) * 0.46);
            }
            c.Stroke(fill, 6);
            c.Circle({0, 0}, 0.09);
            break;
        default:  // swirl
            // Also reached by any kind outside 1 to 19. The 41 points advance 0.32 radians each,
            // about two turns in all, while the radius grows from 0.04 to 0.48.
            for (int k = 0; k <= 40; ++k) {
                const double a = k * 0.32, r = 0.04 + k * 0.011;
                k == 0 ? cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r)
                       : cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
            }
            c.Stroke(fill, 7);
            return;
    }
    c.Fill(fill);
    // Undoes the even-odd rule set by case 18 for the next user of this context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Special(Canvas& c, int index, bool white) {
    // In white mode every part gets the same white, so eyes and other inner details merge and the
    // silhouette remains.
    auto col = [&](uint32_t rgb) { return white ? Color(1, 1, 1, 1) : Hex(rgb); };
    cairo_t* cr = c.Cr();
    switch (index) {
        case 0:  // sakura
            Petals(c, 5, 0.22, 0.2, M_PI / 2);
            c.Fill(col(0xF7A1C4));
            c.Circle({0, 0}, 0.12);
            c.Fill(col(0xFFF0F6));
            break;
        case 1:  // teddy bear
            c.Circle({-0.3f, 0.3f}, 0.14);
            c.Circle({0.3f, 0.3f}, 0.14);
            c.Circle({0, 0}, 0.38);
            c.Fill(col(0x8A5A44));
            c.Ellipse({0, -0.1f}, 0.16, 0.12);
            c.Fill(col(0xE9C9A8));
            c.Circle({-0.14f, 0.08f}, 0.05);
            c.Circle({0.14f, 0.08f}, 0.05);
            c.Fill(col(0x3A3346));
            break;
        case 2:  // four-leaf clover
            Petals(c, 4, 0.2, 0.19, M_PI / 4);
            c.Fill(col(0x6CC98A));
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.05, -0.2, 0.15, -0.35, 0.2, -0.48);
            c.Stroke(col(0x3E9A5E), 5);
            break;
        case 3:  // panda
            c.Circle({-0.3f, 0.3f}, 0.14);
            c.Circle({0.3f, 0.3f}, 0.14);
            c.Fill(col(0x3A3346));
            // Painted after the ears to hide the part where they reach into the head, from about
            // 0.28 to 0.38 off the centre. The teddy's ears share the head's colour, so there one
            // fill does for both.
            c.Circle({0, 0}, 0.38);
            c.Fill(col(0xFFFFFF));
            c.Ellipse({-0.15f, 0.05f}, 0.1, 0.12);
            c.Ellipse({0.15f, 0.05f}, 0.1, 0.12);
            c.Ellipse({0, -0.13f}, 0.06, 0.045);
            c.Fill(col(0x3A3346));
            break;
        default:  // cat face
            c.Poly({{-0.36f, 0.1f}, {-0.3f, 0.48f}, {-0.08f, 0.3f}});
            c.Poly({{0.36f, 0.1f}, {0.3f, 0.48f}, {0.08f, 0.3f}});
            c.Ellipse({0, 0}, 0.4, 0.34);
            c.Fill(col(0x3A3346));
            c.Circle({-0.14f, 0.05f}, 0.06);
            c.Circle({0.14f, 0.05f}, 0.06);
            c.Fill(col(0xFFD95A));
            c.Star({0, -0.1f}, 0.05, 0.03, 3, -90);
            c.Fill(col(0xF78FB3));
            break;
    }
}

}  // namespace Artgen::Motifs
