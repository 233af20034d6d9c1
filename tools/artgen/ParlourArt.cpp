// The parlour: six wall levels, six floor levels and one interior object per level (they accumulate: the
// room at interior level 3 holds the objects of levels 0 to 3), plus the work table.
#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Palette.h"

namespace Artgen {

namespace {

// AddParlour's canvases and the pattern loops in Wall and Floor share these pixel sizes, so a
// pattern still reaches the far edges after a change here.
constexpr int WALL_W = 1080, WALL_H = 1300, FLOOR_W = 1080, FLOOR_H = 700;
// The room's colours live in Palette.h beside the customers' clothes, which are kept apart from them;
// an interior object painted in a new colour is listed there too.
constexpr const auto& WALL_RGB = Palette::WALL;
constexpr const auto& FLOOR_RGB = Palette::FLOOR;

// Paints from back to front: a vertical gradient, the level's pattern over the full height, then
// the dado and, from level 2, the light. The level indexes WALL_RGB directly, so it has to lie in
// 0 to FURNITURE_LEVELS - 1.
void Wall(Canvas& c, int level) {
    cairo_t* cr = c.Cr();
    const Color base = Hex(WALL_RGB[level]);
    cairo_rectangle(cr, 0, 0, WALL_W, WALL_H);
    c.FillVertical(Lighter(base, 0.3f), base, 0, WALL_H);
    const Color ink = WithAlpha(Darker(base, 0.12f), 0.8f);
    switch (level) {
        case 0: break;
        case 1:
            for (int x = 0; x < WALL_W; x += 90) {
                cairo_rectangle(cr, x, 0, 45, WALL_H);
                c.Fill(WithAlpha(Lighter(base, 0.5f), 0.6f));
            }
            break;
        case 2:
            // y / 120 is the row number (40 gives 0, 160 gives 1), and odd rows start half a step
            // in, so the hearts stagger. Running 60 past the wall takes in x = 1080, whose heart
            // shows its left half at the right edge.
            for (int y = 40; y < WALL_H; y += 120)
                for (int x = (y / 120) % 2 ? 60 : 0; x < WALL_W + 60; x += 120) {
                    c.Heart({static_cast<float>(x), static_cast<float>(y)}, 36);
                    c.Fill(ink);
                }
            break;
        case 3:
            for (int y = 60; y < WALL_H; y += 140)
                for (int x = (y / 140) % 2 ? 70 : 0; x < WALL_W + 70; x += 140) {
                    for (int k = 0; k < 5; ++k) {
                        const double a = k * 2 * M_PI / 5;
                        c.Circle({static_cast<float>(x + std::cos(a) * 16), static_cast<float>(y + std::sin(a) * 16)},
                                 12);
                    }
                    // One fill for all five dots: neighbouring centres are about 19 apart and each
                    // radius is 12, so separate fills in this translucent ink would show darker
                    // overlaps.
                    c.Fill(ink);
                }
            break;
        case 4:
            for (int x = 0; x < WALL_W; x += 60) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x, WALL_H);
                c.Stroke(ink, 3);
            }
            break;
        default:
            for (int y = 50; y < WALL_H; y += 110)
                for (int x = (y / 110) % 2 ? 55 : 0; x < WALL_W + 55; x += 110) {
                    c.Star({static_cast<float>(x), static_cast<float>(y)}, 18, 7, 5, -90);
                    c.Fill(WithAlpha(Catalogue::GOLD, 0.55f));
                }
    }
    // A dado rail and a soft light from the window side at the higher levels.
    cairo_rectangle(cr, 0, WALL_H - 260, WALL_W, 260);
    // Opaque, so it hides the pattern below y = 1040, which the loops above drew down to the
    // wall's end.
    c.Fill(WithAlpha(Darker(base, 0.05f), 1));
    cairo_rectangle(cr, 0, WALL_H - 272, WALL_W, 24);
    // The rail runs from y 1028 to 1052, across the seam at 1040. Passing true keeps the path, so
    // the stroke that follows outlines the same rectangle.
    c.Fill(Lighter(base, 0.6f), true);
    c.Stroke(WithAlpha(Darker(base, 0.2f), 0.6f), 3);
    if (level >= 2) {
        c.Circle({200, 200}, 520);
        // The gradient reaches zero alpha at the circle's own radius, so the light has no visible
        // rim; a smaller circle would cut it off with a hard edge.
        c.FillRadial(Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0), {200, 200}, 520);
    }
}

// Even levels get boards and odd ones tiles; from level 3 a translucent oval is painted over
// either.
void Floor(Canvas& c, int level) {
    cairo_t* cr = c.Cr();
    const Color base = Hex(FLOOR_RGB[level]);
    cairo_rectangle(cr, 0, 0, FLOOR_W, FLOOR_H);
    c.FillVertical(Darker(base, 0.05f), Lighter(base, 0.1f), 0, FLOOR_H);
    const Color line = WithAlpha(Darker(base, 0.15f), 0.8f);
    if (level % 2 == 0) {
        // Boards, a little wider at each level.
        const int plank = 70 + level * 10;
        // Planks are 70, 90 and 110 high at levels 0, 2 and 4. y / plank counts the rows, and odd
        // rows put their first joint at 150, half the distance between joints, so neighbouring
        // rows do not line up.
        for (int y = 0; y < FLOOR_H; y += plank) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, FLOOR_W, y);
            c.Stroke(line, 3);
            for (int x = (y / plank) % 2 ? 150 : 0; x < FLOOR_W; x += 300) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + plank);
                c.Stroke(line, 3);
            }
        }
    } else {
        // Tiles in a checker of two tones.
        const int tile = 120;
        for (int y = 0; y < FLOOR_H; y += tile)
            for (int x = 0; x < FLOOR_W; x += tile) {
                c.RoundRect(x + 3, y + 3, tile - 6, tile - 6, 10);
                // x and y are multiples of 120, so the division gives column plus row: x = 240, y
                // = 120 gives 3, an odd sum and the lighter tone.
                c.Fill(((x + y) / tile) % 2 ? Lighter(base, 0.3f) : base);
            }
    }
    if (level >= 3) {
        c.Ellipse({540, 380}, 420, 170);
        c.Fill(WithAlpha(level == 5 ? Catalogue::LILAC : Catalogue::PINK, 0.55f), true);
        c.StrokeDashed(Color(1, 1, 1, 0.8f), 5, 14);
    }
}

// Draws one object around the canvas centre with y growing upwards, unlike Wall and Floor. Parts
// are painted back to front, so moving a call changes what covers what.
void Interior(Canvas& c, int level) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    switch (level) {
        case 0:  // potted plant
            c.Object([&] { c.RoundRectCentred({0, -150}, 170, 170, 30); }, Catalogue::PEACH, 5);
            for (int k = 0; k < 7; ++k) {
                // k = 3 points straight up and each step turns 0.32 radians, so the leaves fan
                // evenly: the middle one is centred at (0, 90), the outer two near x = 90 and -90,
                // y = 35.
                const double a = M_PI / 2 + (k - 3) * 0.32;
                c.Object(
                    [&] {
                        c.Ellipse({static_cast<float>(std::cos(a) * 110), static_cast<float>(-40 + std::sin(a) * 130)},
                                  42, 90);
                    },
                    Catalogue::MINT, 4, 0.1);
            }
            break;
        case 1:  // floor lamp
            c.Object([&] { c.RoundRectCentred({0, -60}, 20, 360, 10); }, Catalogue::INK, 3, 0.1);
            c.Object([&] { c.Ellipse({0, -240}, 90, 22); }, Catalogue::INK, 3, 0.15);
            c.Object([&] { c.Poly({{-120, 110}, {120, 110}, {80, 230}, {-80, 230}}); }, Catalogue::BUTTER, 5);
            c.Circle({0, 90}, 140);
            c.FillRadial(Color(1, 0.95f, 0.7f, 0.5f), Color(1, 0.95f, 0.7f, 0), {0, 90}, 140);
            break;
        case 2:  // armchair
            c.Object([&] { c.RoundRectCentred({0, 40}, 300, 260, 80); }, Catalogue::PINK, 5);
            c.Object([&] { c.RoundRectCentred({-170, -40}, 90, 200, 40); }, Darker(Catalogue::PINK, 0.08f), 5);
            c.Object([&] { c.RoundRectCentred({170, -40}, 90, 200, 40); }, Darker(Catalogue::PINK, 0.08f), 5);
            c.Object([&] { c.RoundRectCentred({0, -90}, 300, 100, 40); }, Lighter(Catalogue::PINK, 0.2f), 5);
            for (int x : {-150, 150})
                c.Object([&] { c.RoundRectCentred({static_cast<float>(x), -180}, 24, 60, 10); }, Catalogue::INK, 3, 0);
            break;
        case 3:  // shelf with polish bottles
            c.Object([&] { c.RoundRectCentred({0, 0}, 360, 420, 24); }, Hex(Palette::WOOD), 5);
            for (int row = 0; row < 3; ++row) {
                const float y = static_cast<float>(130 - row * 130);
                c.RoundRectCentred({0, y - 55}, 330, 14, 6);
                c.Fill(Hex(Palette::WOOD_EDGE));
                for (int k = 0; k < 5; ++k) {
                    // Numbers the bottles 0 to 14 over the three rows and wraps, so the powder
                    // number stays within 1 to NORMAL_POWDERS.
                    const Color col = Catalogue::NormalPowder(1 + (row * 5 + k) % Catalogue::NORMAL_POWDERS);
                    c.Object(
                        [&] {
                            // The bottle's foot is at y - 15 - 33 = y - 48, exactly the top of the
                            // board (y - 55 + 7), so the two have to move together.
                            c.RoundRectCentred({static_cast<float>(-120 + k * 60), y - 15}, 44, 66, 14);
                        },
                        col, 3, 0.1);
                    c.RoundRectCentred({static_cast<float>(-120 + k * 60), y + 30}, 20, 26, 6);
                    c.Fill(Catalogue::INK);
                }
            }
            break;
        case 4:  // mirror with lights
            c.Object([&] { c.Ellipse({0, 20}, 170, 220); }, Catalogue::GOLD, 6);
            c.Ellipse({0, 20}, 140, 190);
            c.FillVertical(Hex(Palette::GLASS_TOP), Hex(Palette::GLASS_BOTTOM), 210, -170);
            for (int k = 0; k < 10; ++k) {
                const double a = k * 2 * M_PI / 10;
                // 158 and 205 lie between the glass radii (140, 190) and the frame's (170, 220),
                // which puts the ten bulbs on the gold rim.
                c.Circle({static_cast<float>(std::cos(a) * 158), static_cast<float>(20 + std::sin(a) * 205)}, 12);
                c.Fill(Hex(Palette::BULB), true);
                c.Stroke(WithAlpha(Catalogue::INK, 0.4f), 2);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, -60, 120);
            cairo_line_to(cr, 10, 190);
            c.Stroke(Color(1, 1, 1, 0.7f), 16);
            break;
        default:  // a tall vase of flowers on a little round stand
            c.Object([&] { c.RoundRectCentred({0, -225}, 220, 40, 20); }, Hex(Palette::WOOD), 4, 0.15);
            c.Object([&] { c.RoundRectCentred({0, -250}, 40, 60, 12); }, Hex(Palette::WOOD_EDGE), 3, 0);
            c.Object([&] { c.Ellipse({0, -120}, 90, 110); }, Catalogue::SKY, 5);
            c.Object([&] { c.RoundRectCentred({0, -10}, 70, 40, 14); }, Catalogue::SKY, 4, 0);
            c.Ellipse({-30, -90}, 18, 40);
            c.Fill(Color(1, 1, 1, 0.45f));
            for (int k = 0; k < 7; ++k) {
                const double a = M_PI / 2 + (k - 3) * 0.3;
                const Vec2 bloom{static_cast<float>(std::cos(a) * 150), static_cast<float>(40 + std::sin(a) * 190)};
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, bloom.x * 0.8, bloom.y * 0.8);
                c.Stroke(Darker(Catalogue::MINT, 0.25f), 6);
                const Color petal = k % 3 == 0 ? Catalogue::ROSE : (k % 3 == 1 ? Catalogue::PINK : Catalogue::BUTTER);
                for (int p = 0; p < 5; ++p) {
                    const double b = p * 2 * M_PI / 5;
                    c.Circle({static_cast<float>(bloom.x + std::cos(b) * 20), static_cast<float>(bloom.y + std::sin(b) * 20)},
                             17);
                }
                c.Fill(petal, true);
                c.Stroke(WithAlpha(Catalogue::INK, 0.35f), 2);
                // The petals begin 3 from the bloom's middle, so this disc closes the hole and
                // covers their inner outlines.
                c.Circle(bloom, 10);
                c.Fill(Catalogue::CREAM);
            }
    }
}

void Table(Canvas& c) {
    c.UseCentredPixels();
    // The table's white, pink and cream are the colours Palette::TABLE lists, so a repaint here
    // has to be made there too.
    c.Object([&] { c.RoundRectCentred({0, 60}, 900, 90, 40); }, Hex(0xFFFFFF), 5);
    c.Object([&] { c.RoundRectCentred({0, -60}, 820, 150, 30); }, Catalogue::PINK, 5);
    c.RoundRectCentred({0, -60}, 200, 40, 14);
    c.Fill(WithAlpha(Catalogue::CREAM, 0.8f));
}

}  // namespace

// Nothing is drawn yet: each job paints its own canvas and hands it to ResourcePng once RunJobs
// runs it. The jobs hold `out` by reference, so it has to outlive them, and `level` by value,
// because the loop variable is gone by then. Six levels give 3 * 6 + 1 = 19 jobs.
void AddParlour(Output& out) {
    for (int level = 0; level < Catalogue::FURNITURE_LEVELS; ++level) {
        out.Queue([&out, level] {
            Canvas c(WALL_W, WALL_H);
            Wall(c, level);
            out.ResourcePng("Parlour/Wall/" + std::to_string(level), c);
        });
        out.Queue([&out, level] {
            Canvas c(FLOOR_W, FLOOR_H);
            Floor(c, level);
            out.ResourcePng("Parlour/Floor/" + std::to_string(level), c);
        });
        out.Queue([&out, level] {
            // Centred drawing has 240 to each side and 280 up and down; the top bloom of the
            // flowers already reaches about 266.
            Canvas c(480, 560);
            Interior(c, level);
            out.ResourcePng("Parlour/Interior/" + std::to_string(level), c);
        });
    }
    out.Queue([&out] {
        Canvas c(960, 260);
        Table(c);
        out.ResourcePng("Parlour/Table", c);
    });
}

}  // namespace Artgen
