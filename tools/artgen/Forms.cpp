/*
 * Fills a box with the repeating print of one paper form, in that form's accent colour. The print
 * kind comes from the STYLES table, and one walk over a grid of cells serves all kinds: motif
 * prints draw at the grid points, while line prints draw a whole line once per row or column. The
 * caller sets the clip beforehand, since motifs and lines may run past the box.
 */
#include "tools/artgen/Forms.h"

#include <cairo.h>

#include <cmath>

#include "tools/artgen/Draw.h"

namespace Artgen::Forms {

// The form number runs from 1 to 9 and is not checked, and cell must be above zero because the box
// is divided by it.
void PaintPrint(Canvas& c, int form, Vec2 lo, Vec2 hi, double cell) {
    cairo_t* cr = c.Cr();
    const Color ink = WithAlpha(Accent(form), 0.55f);
    const Print print = STYLES[form - 1].print;
    // Rounding up, together with the inclusive loops, carries the grid to or past the far edges. A
    // box 2 wide and 1 high with cell 0.3 gives nx = 7 and ny = 4, so 8 columns reach 2.1.
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)),
              ny = static_cast<int>(std::ceil((hi.y - lo.y) / cell));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            // Odd rows shift right by half a cell, which staggers the motifs like bricks.
            const Vec2 p = {static_cast<float>(lo.x + i * cell + ((j % 2) ? cell / 2 : 0)),
                            static_cast<float>(lo.y + j * cell)};
            switch (print) {
                case Print::Grid:
                    // Rows are drawn only in the first column and columns only in the first row;
                    // otherwise the translucent lines would be painted over themselves.
                    if (i == 0) {
                        cairo_new_path(cr);
                        cairo_move_to(cr, lo.x, p.y);
                        cairo_line_to(cr, hi.x, p.y);
                        c.Stroke(WithAlpha(ink, 0.35f), 1.5);
                    }
                    if (j == 0) {
                        cairo_new_path(cr);
                        cairo_move_to(cr, lo.x + i * cell, lo.y);
                        cairo_line_to(cr, lo.x + i * cell, hi.y);
                        c.Stroke(WithAlpha(ink, 0.35f), 1.5);
                    }
                    break;
                case Print::Dots:
                    c.Circle(p, cell * 0.16);
                    c.Fill(ink);
                    break;
                case Print::Hearts:
                    c.Heart(p, cell * 0.45);
                    c.Fill(ink);
                    break;
                case Print::Stars:
                    c.Star(p, cell * 0.26, cell * 0.11, 5);
                    c.Fill(ink);
                    break;
                case Print::Stripes:
                    if (j == 0) {
                        cairo_new_path(cr);
                        cairo_move_to(cr, lo.x + i * cell, lo.y);
                        cairo_line_to(cr, lo.x + i * cell + (hi.y - lo.y), hi.y);
                        c.Stroke(WithAlpha(ink, 0.5f), cell * 30);
                    }
                    break;
                case Print::Scales:
                    cairo_new_path(cr);
                    // The half circle is one cell wide, so neighbours in a row meet end to end,
                    // and the shifted next row centres its arcs on those joints.
                    cairo_arc(cr, p.x, p.y, cell * 0.5, M_PI, 2 * M_PI);
                    c.Stroke(ink, 2);
                    break;
                case Print::Sparkle:
                    // Hash is deterministic and seeded with the form, so the same cells get a star
                    // on every run.
                    if (Draw::Hash(i, j, form) > 0.6f) {
                        c.Star(p, cell * 0.3, cell * 0.07, 4, 0);
                        c.Fill(ink);
                    }
                    break;
                case Print::Waves:
                    if (i == 0) {
                        cairo_new_path(cr);
                        // Four steps per cell and an eighth of a turn per step make one wave two
                        // cells long. It starts at lo.x rather than p.x, so shifted rows leave no
                        // gap at the left.
                        for (int k = 0; k <= nx * 4; ++k) {
                            const double x = lo.x + k * cell / 4, y = p.y + std::sin(k * M_PI / 4) * cell * 0.18;
                            k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                        }
                        c.Stroke(ink, 2.5);
                    }
                    break;
                case Print::Flowers:
                    // Every second grid point stays empty to give the flowers room. The centre is
                    // painted after the five petals so that it lies on top.
                    if ((i + j) % 2 == 0) {
                        for (int k = 0; k < 5; ++k) {
                            const double a = k * 2 * M_PI / 5;
                            c.Circle({static_cast<float>(p.x + std::cos(a) * cell * 0.14),
                                      static_cast<float>(p.y + std::sin(a) * cell * 0.14)},
                                     cell * 0.1);
                            c.Fill(ink);
                        }
                        c.Circle(p, cell * 0.07);
                        c.Fill(Hex(0xFFE37A));
                    }
                    break;
            }
        }
}

}  // namespace Artgen::Forms
