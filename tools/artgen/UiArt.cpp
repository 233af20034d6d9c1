// Interface pieces: buttons, panels, popup frames, tabs, badges, locks, stars, hearts, coins, bars,
// step markers and small icons. Sizes are in reference pixels (1080 x 1920 screen).
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Catalogue;

namespace {

// The rose of buttons, badges and headers that carry white letters.
const Color DEEP_ROSE = Hex(0xC23A6E);

// Wraps one picture as a job that makes its own canvas, moves the origin to the middle, runs the
// callback and hands the result over under "UI/" plus the path. The path, size and callback are
// copied into the job, since the caller's locals may be gone when it runs. The output is held by
// reference and must outlive the job. Callbacks should capture by value for the same reason.
void Queue(Output& out, const std::string& path, int w, int h, std::function<void(Canvas&)> draw) {
    out.Queue([&out, path, w, h, draw] {
        Canvas c(w, h);
        // From here on (0, 0) is the middle of the picture and y grows upwards, which every
        // callback below relies on. A 440 x 150 picture runs from -220 to 220 and from -75 to 75.
        c.UseCentredPixels();
        draw(c);
        out.ResourcePng("UI/" + path, c);
    });
}

// What each decoration of the option chooser makes, drawn in the light disc at (0, 30) of its button:
// a stencil sheet with its star cut out, a gem, a marbled swirl, a brush with its dab of paint.
void OptionIcon(Canvas& c, const std::string& option, Color col) {
    cairo_t* cr = c.Cr();
    // The dark shade follows the button's own colour, so the star, bristles and dab of paint stay
    // in the same family as the button. A name that matches no branch leaves the disc empty.
    const Color ink = Darker(col, 0.45f);
    const Vec2 at{0, 30};
    if (option == "Stencil") {
        c.Object([&] { c.RoundRectCentred(at, 92, 92, 18); }, Hex(0xFFFFFF), 4, 0.15);
        c.Star(at, 34, 15, 5);
        c.Fill(ink);
    } else if (option == "Accessory") {
        const std::vector<Vec2> gem{{-30, 68}, {30, 68}, {52, 44}, {0, -14}, {-52, 44}};
        c.Object([&] { c.Poly(gem); }, Hex(0xBFE8F7), 4, 0.15);
        // Two points give the gem's widest line, from (-52, 44) to (52, 44), the same height as
        // its side corners. Move those corners and this line and the facets below have to move
        // with them.
        c.Poly({{-52, 44}, {52, 44}});
        c.Stroke(Darker(Hex(0xBFE8F7), 0.35f), 3);
        c.Poly({{-16, 44}, {0, 68}, {16, 44}, {0, -14}, {-16, 44}});
        c.Stroke(Darker(Hex(0xBFE8F7), 0.35f), 3);
        c.Circle({-20, 54}, 5);
        c.Fill(Hex(0xFFFFFF));
    } else if (option == "Marble") {
        c.Object([&] { c.Circle(at, 50); }, Hex(0xFFFFFF), 4, 0.15);
        const Color rings[] = {Hex(0xF48FB1), Hex(0x9AD0EC), Hex(0xC5A3E0)};
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // Each ring is smaller, shifted and turned further: the centres go (8, 26), (0, 30),
            // (-8, 34), the radii 40, 28, 16, and the start angle gains one radian each time. The
            // 4.2 radian sweep, about 240 degrees, leaves the gap that makes it read as a swirl.
            cairo_arc(cr, at.x + 8 - 8 * i, at.y - 4 + 4 * i, 40 - 12 * i, 0.3 + i, 0.3 + i + 4.2);
            c.Stroke(rings[i], 9);
        }
    } else if (option == "Painting") {
        c.Save();
        cairo_translate(cr, at.x, at.y);
        // The brush is built upright round its own origin, handle above and bristles below, then
        // leaned clockwise as one piece. The tip at (0, -62) ends up near (-40, -17) on the
        // button.
        cairo_rotate(cr, -0.7);
        c.Object([&] { c.RoundRectCentred({0, 22}, 20, 76, 10); }, Hex(0xF5B83D), 4, 0.15);
        c.Object([&] { c.RoundRectCentred({0, -22}, 26, 18, 4); }, Hex(0xD9D9E6), 4, 0);
        c.Object([&] { c.Poly({{-13, -31}, {13, -31}, {0, -62}}); }, ink, 4, 0);
        c.Restore();
        // Drawn after the restore, so this position is measured from the button's middle and does
        // not lean with the brush.
        c.Circle({34, -18}, 12);
        c.Fill(ink);
    }
}

// Two stacked pills give a raised look. With h = 130 the dark one spans -65 to 57 and the coloured
// face -53 to 61, so 12 pixels of the dark shade show along the bottom. Each radius is half its
// own height, which keeps the ends fully round at either button size.
void Pill(Canvas& c, double w, double h, Color col) {
    cairo_t* cr = c.Cr();
    c.Object([&] { c.RoundRectCentred({0, -4}, w, h - 8, (h - 8) / 2); }, Darker(col, 0.18f), 4, 0.25);
    c.Object([&] { c.RoundRectCentred({0, 4}, w, h - 16, (h - 16) / 2); }, col, 0, 0);
    // Clipping can only narrow the drawing area, so the state is saved first and the restore below
    // is what opens the area again. The clip keeps the gloss inside the coloured face whatever the
    // size.
    cairo_save(cr);
    c.RoundRectCentred({0, 4}, w, h - 16, (h - 16) / 2);
    cairo_clip(cr);
    // A thin gloss along the top edge, above the letters rather than through them.
    c.RoundRectCentred({0, static_cast<float>(h * 0.31)}, w - 60, h * 0.14, h * 0.07);
    c.Fill(Color(1, 1, 1, 0.3f));
    cairo_restore(cr);
}

// The disc, face, star and glint scale with r, while the ring's width and the small upward shift
// stay fixed in pixels. With r = 48 the face has a radius of about 37 and the star one of about
// 20.
void Coin(Canvas& c, double r) {
    c.Object([&] { c.Circle({0, 0}, r); }, Hex(0xF2B632), 4, 0.2);
    c.Circle({0, 2}, r * 0.78);
    // The second argument keeps the path, so the stroke on the next line rings the same circle
    // without building it again.
    c.Fill(GOLD, true);
    c.Stroke(WithAlpha(Hex(0xD99A1E), 0.8f), 3);
    c.Star({0, 2}, r * 0.42, r * 0.2, 5);
    c.Fill(Hex(0xFFF1B8));
    c.Ellipse({static_cast<float>(-r * 0.4), static_cast<float>(r * 0.45)}, r * 0.2, r * 0.12);
    c.Fill(Color(1, 1, 1, 0.6f));
}

// Draws a symbol round the current origin, roughly 40 units or less to each side, so callers place
// and size it with cairo's translate and scale beforehand. The kind is compared by exact spelling,
// and an unknown one draws nothing and reports nothing. Details such as the camera's lens are
// painted in fixed colours over the shape, not cut out of it, so they do not follow col.
void Glyph(Canvas& c, const std::string& kind, Color col) {
    cairo_t* cr = c.Cr();
    auto line = [&](double x0, double y0, double x1, double y1, double w) {
        // Drops any path left over from earlier drawing, so that the stroke covers this one line
        // only.
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        c.Stroke(col, w);
    };
    if (kind == "Close") {
        line(-22, -22, 22, 22, 12);
        line(-22, 22, 22, -22, 12);
    } else if (kind == "Back") {
        line(12, 26, -14, 0, 12);
        line(-14, 0, 12, -26, 12);
    } else if (kind == "Check") {
        line(-24, 0, -6, -18, 12);
        line(-6, -18, 26, 18, 12);
    } else if (kind == "Play") {
        c.Poly({{-16, 26}, {26, 0}, {-16, -26}});
        c.Fill(col);
    } else if (kind == "Ads") {
        c.RoundRectCentred({-6, 0}, 46, 36, 8);
        c.Fill(col);
        c.Poly({{18, 12}, {34, 22}, {34, -22}, {18, -12}});
        c.Fill(col);
    } else if (kind == "Camera") {
        c.RoundRectCentred({0, -4}, 70, 48, 12);
        c.Fill(col);
        c.Circle({0, -4}, 16);
        c.Fill(PINK);
        c.RoundRectCentred({-12, 26}, 26, 12, 4);
        c.Fill(col);
    } else if (kind == "Settings") {
        // A star whose inner radius of 26 is close to its outer 34 has eight short, blunt points,
        // which read as the teeth of a gear.
        c.Star({0, 0}, 34, 26, 8);
        c.Fill(col);
        c.Circle({0, 0}, 12);
        c.Fill(PINK);
    } else if (kind == "Tools") {
        cairo_save(cr);
        cairo_rotate(cr, M_PI / 4);
        c.RoundRectCentred({0, 0}, 18, 80, 9);
        c.Fill(col);
        cairo_restore(cr);
        // The first turn is undone before the second, otherwise the angles would add up and the
        // bars would not cross. The second bar is lighter so that the two stay apart where they
        // overlap.
        cairo_save(cr);
        cairo_rotate(cr, -M_PI / 4);
        c.RoundRectCentred({0, 0}, 14, 80, 7);
        c.Fill(Lighter(col, 0.3f));
        cairo_restore(cr);
    } else if (kind == "Nails") {
        c.RoundRectCentred({0, 0}, 40, 64, 20);
        c.Fill(col);
        c.RoundRectCentred({-8, 6}, 8, 36, 4);
        c.Fill(PINK);
    } else if (kind == "Furniture") {
        c.RoundRectCentred({0, -6}, 70, 36, 14);
        c.Fill(col);
        c.RoundRectCentred({0, 18}, 56, 24, 10);
        c.Fill(Lighter(col, 0.25f));
    } else if (kind == "Collection") {
        c.RoundRectCentred({0, 0}, 64, 54, 8);
        c.Fill(col);
        c.Poly({{-22, -16}, {-4, 6}, {8, -6}, {24, -16}});
        c.Fill(PINK);
        c.Circle({14, 12}, 7);
        c.Fill(BUTTER);
    } else if (kind == "Wifi") {
        for (int k = 1; k <= 3; ++k) {
            cairo_new_path(cr);
            // With y upwards, 45 to 135 degrees is the arc facing up. The three radii are 16, 32
            // and 48 round one shared centre, just below the dot.
            cairo_arc(cr, 0, -24, 16.0 * k, M_PI / 4, 3 * M_PI / 4);
            c.Stroke(col, 8);
        }
        c.Circle({0, -22}, 6);
        c.Fill(col);
    } else if (kind == "Sound") {
        c.Poly({{-34, -13}, {-16, -13}, {4, -32}, {4, 32}, {-16, 13}, {-34, 13}});
        c.Fill(col);
        for (int k = 1; k <= 2; ++k) {
            cairo_new_path(cr);
            // The angles run from -45 to 45 degrees, so the waves open to the right, away from the
            // speaker. Their radii are 18 and 32.
            cairo_arc(cr, 6, 0, 14.0 * k + 4, -M_PI / 4, M_PI / 4);
            c.Stroke(col, 7);
        }
    } else if (kind == "Powder") {
        c.RoundRectCentred({0, -10}, 62, 56, 14);
        c.Fill(col);
        c.RoundRectCentred({0, 26}, 48, 18, 6);
        c.Fill(col);
        c.RoundRectCentred({0, -8}, 44, 20, 8);
        c.Fill(PINK);
    } else if (kind == "Save") {
        line(0, 30, 0, -8, 10);
        // The triangle begins at y = 2, above the shaft's end at -8, so the two overlap and the
        // arrow has no gap. The three lines below form a tray that is open at the top.
        c.Poly({{-20, 2}, {20, 2}, {0, -20}});
        c.Fill(col);
        line(-30, -14, -30, -30, 9);
        line(-30, -30, 30, -30, 9);
        line(30, -30, 30, -14, 9);
    } else if (kind == "Music") {
        c.Circle({-18, -26}, 12);
        c.Fill(col);
        c.Circle({22, -18}, 12);
        c.Fill(col);
        line(-8, -26, -8, 30, 7);
        line(32, -18, 32, 38, 7);
        // The beam runs from x = -11 to 35, which reaches the outer sides of both 7 unit wide
        // stems, and it slants because the right-hand note sits higher.
        c.Poly({{-11, 34}, {35, 42}, {35, 30}, {-11, 22}});
        c.Fill(col);
    }
}

}  // namespace

// Only queues jobs; the drawing happens inside the callbacks. The names and colours they capture
// are copies, and the copied char pointers stay valid because they point at string literals. Each
// path given here becomes the resource's name, so renaming one changes what has to be loaded.
void AddUi(Output& out) {
    // Deep enough that the white labels read on them (4.5 : 1 and more).
    const std::pair<const char*, Color> buttons[] = {{"Pink", DEEP_ROSE},
                                                     {"Green", Hex(0x1F7852)},
                                                     {"Blue", Hex(0x2F6FB0)},
                                                     {"Yellow", Hex(0x935808)},
                                                     {"Purple", Hex(0x7352BE)},
                                                     {"Grey", Hex(0x6A6272)}};
    for (auto [name, col] : buttons) {
        // The pill is 20 pixels smaller than the picture each way, which leaves 10 on every side
        // for its outline and shadow. The small version keeps 10 at the sides and 7 above and
        // below.
        Queue(out, std::string("Buttons/") + name, 440, 150, [col](Canvas& c) { Pill(c, 420, 130, col); });
        Queue(out, std::string("Buttons/") + name + "_Small", 260, 110, [col](Canvas& c) { Pill(c, 240, 96, col); });
    }
    for (const char* g : {"Close", "Back", "Check", "Play", "Settings", "Camera", "Save"})
        Queue(out, std::string("Buttons/Round_") + g, 130, 130, [g](Canvas& c) {
            // The name is a char pointer, so it is made into a string first; comparing the pointer
            // itself would test addresses and not letters.
            c.Object([&] { c.Circle({0, 0}, 56); }, std::string(g) == "Close" ? ROSE : Hex(0x9D7BE0), 4, 0.25);
            c.Circle({0, 12}, 38);
            c.Fill(Color(1, 1, 1, 0.18f));
            Glyph(c, g, Hex(0xFFFFFF));
        });
    for (const char* g :
         {"Tools", "Nails", "Furniture", "Collection", "Ads", "Wifi", "Camera", "Settings", "Check", "Play", "Sound",
          "Music", "Powder"})
        Queue(out, std::string("Icons/") + g, 120, 120, [g](Canvas& c) { Glyph(c, g, INK); });
    // The parlour's shop buttons: a coloured disc with the shop's glyph, large enough for a thumb.
    const std::pair<const char*, Color> shops[] = {
        {"Furniture", Hex(0xF5B83D)}, {"Nails", ROSE}, {"Tools", Hex(0x5AA5E8)}};
    for (auto [g, col] : shops)
        Queue(out, std::string("Buttons/Shop_") + g, 190, 190, [g, col](Canvas& c) {
            c.Object([&] { c.Circle({0, 0}, 82); }, col, 5, 0.25);
            c.Circle({0, 16}, 58);
            c.Fill(Color(1, 1, 1, 0.2f));
            // Enlarges everything drawn from here on, so a glyph point at 40 lands at 54, inside
            // the disc's radius of 82. Nothing undoes it because the canvas is used for this
            // picture alone.
            cairo_scale(c.Cr(), 1.35, 1.35);
            if (std::string(g) != "Tools") {
                Glyph(c, g, Hex(0xFFFFFF));
                return;
            }
            // The crossed tools of the small icon read as a close button at this size: a polish
            // bottle leaning on a file instead.
            cairo_save(c.Cr());
            // The turn is about the picture's middle, not the file's own, so the centre at (14, 0)
            // swings to about (12, -8). The file is drawn first so that the bottle covers part of
            // it.
            cairo_rotate(c.Cr(), -0.6);
            c.RoundRectCentred({14, 0}, 16, 84, 8);
            c.Fill(Lighter(col, 0.55f));
            cairo_restore(c.Cr());
            // Body, neck and cap span -34 to 10, 9 to 23 and 21 to 39. Each overlaps the next a
            // little, so no seam shows between the white pieces.
            c.RoundRectCentred({-8, -12}, 46, 44, 12);
            c.Fill(Hex(0xFFFFFF));
            c.RoundRectCentred({-8, 16}, 18, 14, 4);
            c.Fill(Hex(0xFFFFFF));
            c.RoundRectCentred({-8, 30}, 26, 18, 6);
            c.Fill(Hex(0xFFFFFF));
        });
    // A customer of the day served (a painted nail on rose) or still to come (a bare nail, pale).
    Queue(out, "Marker_Served", 110, 110, [](Canvas& c) {
        c.Object([&] { c.Circle({0, 0}, 46); }, ROSE, 4, 0.2);
        Glyph(c, "Nails", Hex(0xFFFFFF));
    });
    // Uses the same disc, glyph and picture size as the served marker, so one can replace the
    // other without a jump. The grey ring gives the white disc an edge.
    Queue(out, "Marker_Waiting", 110, 110, [](Canvas& c) {
        c.Object([&] { c.Circle({0, 0}, 46); }, Hex(0xFFFFFF), 4, 0.15);
        c.Circle({0, 0}, 46);
        c.Stroke(GREY, 5);
        Glyph(c, "Nails", GREY);
    });
    // The on/off switch: a track, the fill that slides in behind the knob, and the knob.
    Queue(out, "Switch_Track", 240, 110, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 232, 102, 51); }, Hex(0xEADFE8), 4, 0.12);
    });
    // The fill is 220 x 90 against the track's 232 x 102, so 6 pixels of track stay visible all
    // round when both are centred at the same scale. The knob's diameter of 88 fits within the
    // fill's height.
    Queue(out, "Switch_Fill", 224, 94, [](Canvas& c) {
        c.RoundRectCentred({0, 0}, 220, 90, 45);
        c.FillVertical(Hex(0xC4F0DC), Hex(0xA3E3C6), 45, -45);
    });
    Queue(out, "Switch_Knob", 100, 100, [](Canvas& c) {
        c.Object([&] { c.Circle({0, 0}, 44); }, Hex(0xFFFFFF), 4, 0.25);
        c.Circle({-10, 12}, 14);
        c.Fill(Color(1, 1, 1, 0.6f));
    });
    Queue(out, "Panel", 960, 640, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 940, 620, 60); }, CREAM, 5, 0.25);
        // The dashed line runs 20 pixels inside the edge of the panel, like a line of stitching.
        c.RoundRectCentred({0, 0}, 900, 580, 44);
        c.StrokeDashed(WithAlpha(PINK, 0.8f), 4, 16);
    });
    // The pill every notice is written on: cream under dark letters, ringed in rose so it stands off
    // whatever lies behind it.
    Queue(out, "Notice", 980, 156, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 952, 128, 64); }, CREAM, 5, 0.3);
        // The ring is inset by 14 pixels on every side and its radius drops by the same amount,
        // from 64 to 50, which keeps an even cream margin round the curved ends.
        c.RoundRectCentred({0, 0}, 924, 100, 50);
        c.Stroke(WithAlpha(DEEP_ROSE, 0.85f), 4);
    });
    // The grading screen's photograph sits in a polaroid-like card; the placeholder stands in for a
    // photograph that could be neither read back nor captured, so the card is never empty.
    Queue(out, "PhotoFrame", 620, 1040, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 600, 1020, 40); }, Hex(0xFFFFFF), 6, 0.25);
        c.RoundRectCentred({0, 0}, 556, 976, 18);
        c.Stroke(WithAlpha(PINK, 0.7f), 4);
    });
    // Fills its picture to the edge with no margin or shadow. At 540 x 960 it leaves 8 pixels to
    // the 556 x 976 line of the frame above when both are centred at one scale.
    Queue(out, "PhotoPlaceholder", 540, 960, [](Canvas& c) {
        c.RoundRectCentred({0, 0}, 540, 960, 12);
        c.Fill(CREAM);
        c.Heart({0, 0}, 150);
        c.Fill(WithAlpha(PINK, 0.45f));
        c.Circle({0, 0}, 40);
        c.Fill(Color(1, 1, 1, 0.5f));
    });
    Queue(out, "PopupFrame", 1000, 1200, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, -20}, 960, 1120, 70); }, CREAM, 6, 0.3);
        // The header straddles the top edge of the body: the body ends at y = 540, while the
        // header spans 450 to 590. The picture ends at 600, so moving the header up has only 10
        // pixels to spare.
        c.Object([&] { c.RoundRectCentred({0, 520}, 720, 140, 60); }, DEEP_ROSE, 5, 0.2);
        c.RoundRectCentred({0, 545}, 660, 40, 20);
        c.Fill(Color(1, 1, 1, 0.3f));
    });
    Queue(out, "BottomPanel", 1080, 320, [](Canvas& c) {
        // The shape spans y from -200 to 160 while the picture stops at -160, so its bottom edge
        // and most of the lower rounding fall outside. Only the top corners look round.
        c.RoundRect(-540, -200, 1080, 360, 60);
        c.Fill(WithAlpha(CREAM, 0.96f), true);
        c.Stroke(WithAlpha(PINK, 0.9f), 5);
    });
    Queue(out, "TopBar", 1080, 180, [](Canvas& c) {
        // Overshoots the picture by 20 pixels at each side and 30 at the top, which leaves the
        // lower edge at y = -80 as the visible border.
        c.RoundRect(-560, -80, 1120, 200, 50);
        c.FillVertical(Hex(0xFFD3E2), PINK, 90, -90);
    });
    Queue(out, "Tab_On", 300, 120, [](Canvas& c) {
        // The lower 10 pixels run out of the picture, so the tab has no bottom edge of its own.
        // Its top is at y = 50 against 45 for the unselected tab, which makes the chosen one stand
        // slightly taller.
        c.Object([&] { c.RoundRectCentred({0, -10}, 280, 120, 36); }, Hex(0xFBD3E1), 4, 0.15);
    });
    Queue(out, "Tab_Off", 300, 120, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, -10}, 280, 110, 36); }, Hex(0xF3DDE6), 4, 0);
    });
    Queue(out, "ItemFrame", 240, 240, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 220, 220, 40); }, Hex(0xFFFFFF), 5, 0.2);
    });
    Queue(out, "ItemFrame_Selected", 240, 240, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 220, 220, 40); }, Hex(0xFFF0F6), 5, 0.2);
        // An 8 pixel stroke on a 224 square reaches from 216 to 232, so it covers the edge of the
        // 220 frame and still fits the 240 picture.
        c.RoundRectCentred({0, 0}, 224, 224, 42);
        c.Stroke(ROSE, 8);
    });
    // Laid over the chosen item of a list: a rose ring round its frame and a tick in the lower right
    // corner, clear in the middle so the item's own picture shows through.
    Queue(out, "ItemChosen", 240, 240, [](Canvas& c) {
        c.RoundRectCentred({0, 0}, 226, 226, 44);
        c.Stroke(DEEP_ROSE, 10);
        // The disc reaches 112 from the middle, or 114.5 with its white ring, just within the
        // picture's edge at 120.
        c.Object([&] { c.Circle({80, -80}, 32); }, DEEP_ROSE, 0, 0.25);
        c.Circle({80, -80}, 32);
        c.Stroke(Hex(0xFFFFFF), 5);
        c.Save();
        // The move comes before the scale, so the offset is in full pixels and only the tick
        // shrinks. In the other order the tick would land near (50, -50), off its disc.
        cairo_translate(c.Cr(), 80, -80);
        cairo_scale(c.Cr(), 0.62, 0.62);
        Glyph(c, "Check", Hex(0xFFFFFF));
        c.Restore();
    });
    Queue(out, "Badge", 90, 90, [](Canvas& c) { c.Object([&] { c.Circle({0, 0}, 38); }, DEEP_ROSE, 4, 0.2); });
    Queue(out, "Badge_Ads", 120, 80, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 110, 66, 26); }, Hex(0xF5B83D), 4, 0.2);
        cairo_scale(c.Cr(), 0.6, 0.6);
        Glyph(c, "Ads", Hex(0xFFFFFF));
    });
    Queue(out, "Lock", 120, 140, [](Canvas& c) {
        cairo_t* cr = c.Cr();
        cairo_new_path(cr);
        // The shackle is the upper half of a circle whose ends stop at y = 10. The body, drawn
        // afterwards, reaches up to 15 and hides them.
        cairo_arc(cr, 0, 10, 32, 0, M_PI);
        c.Stroke(Hex(0xB8B2C0), 14);
        c.Object([&] { c.RoundRectCentred({0, -25}, 100, 80, 20); }, BUTTER, 4, 0.2);
        c.Circle({0, -20}, 11);
        c.Fill(INK);
    });
    Queue(out, "LockMarker", 300, 120, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 280, 100, 40); }, WithAlpha(INK, 0.85f), 3, 0.15);
    });
    Queue(out, "Star_On", 140, 140, [](Canvas& c) {
        c.Object([&] { c.Star({0, 0}, 62, 30, 5); }, GOLD, 5, 0.25);
        c.Star({-10, 10}, 22, 10, 5);
        c.Fill(Color(1, 1, 1, 0.45f));
    });
    // The star has the same radii and centre as the lit one, so the two can be swapped in place.
    Queue(out, "Star_Off", 140, 140, [](Canvas& c) {
        c.Object([&] { c.Star({0, 0}, 62, 30, 5); }, Hex(0xE3DDE8), 5, 0.15);
    });
    Queue(out, "Heart", 120, 120, [](Canvas& c) {
        c.Object([&] { c.Heart({0, 0}, 100); }, ROSE, 4, 0.2);
        c.Ellipse({-20, 20}, 12, 8);
        c.Fill(Color(1, 1, 1, 0.5f));
    });
    Queue(out, "Coin", 110, 110, [](Canvas& c) { Coin(c, 48); });
    Queue(out, "CoinStack", 220, 200, [](Canvas& c) {
        for (int k = 0; k < 4; ++k) {
            cairo_save(c.Cr());
            // The coins zigzag upwards through (-40, -50), (30, -20), (-40, 10) and (30, 40), each
            // over the one before. Saving and restoring inside the loop keeps these offsets from
            // adding up.
            cairo_translate(c.Cr(), -40 + (k % 2) * 70, -50 + k * 30);
            Coin(c, 48);
            cairo_restore(c.Cr());
        }
    });
    // The same pill without its coin, for counters that bring their own icon (hearts, a reward).
    Queue(out, "CounterBar", 360, 110, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({20, 0}, 320, 80, 40); }, WithAlpha(INK, 0.75f), 3, 0.15);
    });
    Queue(out, "MoneyBar", 360, 110, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({20, 0}, 320, 80, 40); }, WithAlpha(INK, 0.75f), 3, 0.15);
        // Puts the coin over the rounded left end of the bar, which starts at x = -140; the coin
        // spans -176 to -84. The bar is drawn first so that it lies behind.
        cairo_translate(c.Cr(), -130, 0);
        Coin(c, 46);
    });
    Queue(out, "ProgressBar_Bg", 720, 70, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 700, 50, 25); }, Hex(0xF3E6EC), 4, 0.15);
    });
    Queue(out, "ProgressBar_Fill", 700, 50, [](Canvas& c) {
        // At 690 x 40 the fill leaves 5 pixels of the 700 x 50 background visible on each side
        // when they share a centre and scale.
        c.RoundRectCentred({0, 0}, 690, 40, 20);
        c.FillVertical(Hex(0xFFB3CC), ROSE, 20, -20);
        c.RoundRectCentred({0, 8}, 660, 10, 5);
        c.Fill(Color(1, 1, 1, 0.4f));
    });
    const std::pair<const char*, Color> steps[] = {
        {"Step_Off", Hex(0xE8DDE6)}, {"Step_On", PINK}, {"Step_Done", Hex(0x5CC99A)}};
    for (auto [name, col] : steps)
        Queue(out, name, 110, 110, [col, name](Canvas& c) {
            // A tight shadow: the usual one reaches past the picture's edge and is cut square there,
            // which reads as a pale box round each step over whatever passes beneath the bar.
            const auto disc = [&] { c.Circle({0, 0}, 44); };
            // The shadow and the disc use the same path function, so they cannot drift apart. The
            // shadow goes first to lie beneath, and the last argument of Object is 0 so that the
            // usual shadow is not added as well.
            c.Shadow(disc, Color(0.35f, 0.22f, 0.3f, 0.2f), 0, 3, 6);
            c.Object(disc, col, 4, 0);
            if (std::string(name) == "Step_Done") Glyph(c, "Check", Hex(0xFFFFFF));
        });
    Queue(out, "StepLine", 140, 30, [](Canvas& c) {
        // Has the same colour as the Step_Off disc, so a change to one should be made to the
        // other.
        c.RoundRectCentred({0, 0}, 130, 14, 7);
        c.Fill(Hex(0xE8DDE6));
    });
    for (const char* word : {"Amazing", "Perfect", "Gorgeous", "Wonderful", "Great", "Lovely"})
        Queue(out, std::string("Praise/") + word, 760, 220, [word](Canvas& c) {
            const std::string text = std::string(word) + "!";
            // The translucent copy, 4 to the right and 8 down, has to come first, since the ringed
            // white word is then laid over it as its drop shadow.
            c.Text(text, {4, -8}, 130, WithAlpha(Hex(0xA3456B), 0.5f), true);
            c.Text(text, {0, 0}, 130, Hex(0xFFFFFF), true, ROSE, 9);
        });
    Queue(out, "Banner", 1080, 200, [](Canvas& c) {
        // The points at x = -500 and 500 cut a notch 40 pixels deep into each end, like a ribbon.
        // The shape is as wide as the picture, so nothing is left free at the sides.
        c.Object([&] { c.Poly({{-540, 70}, {540, 70}, {500, 0}, {540, -70}, {-540, -70}, {-500, 0}}); }, ROSE, 4, 0.2);
        c.RoundRectCentred({0, 40}, 980, 14, 7);
        c.Fill(Color(1, 1, 1, 0.3f));
    });
    Queue(out, "RequestBubble", 300, 260, [](Canvas& c) {
        c.Object(
            [&] {
                c.RoundRectCentred({0, 15}, 270, 210, 80);
                // The tail's two upper corners lie inside the rounded body and only its tip at
                // (110, -120) sticks out. Building both shapes in one path function gives them a
                // single shadow.
                c.Poly({{60, -70}, {110, -120}, {120, -50}});
            },
            Hex(0xFFFFFF), 5, 0.25);
    });
    Queue(out, "VipMark", 200, 120, [](Canvas& c) {
        c.Object([&] { c.RoundRectCentred({0, 0}, 180, 90, 40); }, GOLD, 4, 0.2);
        c.Text("VIP", {0, 0}, 56, Hex(0xFFFFFF), true, Hex(0xD99A1E), 4);
    });
    Queue(out, "Spinner", 120, 120, [](Canvas& c) {
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            // Going counter-clockwise from the right, the dots grow from a radius of 6 to 13 and
            // from 0.3 to 0.93 opacity, so the ring reads as a fading trail. The largest reaches
            // 53 from the middle, within the 60 available.
            c.Circle({static_cast<float>(std::cos(a) * 40), static_cast<float>(std::sin(a) * 40)}, 6 + k);
            c.Fill(WithAlpha(ROSE, 0.3f + k * 0.09f));
        }
    });
    for (const char* hand : {"TutorialHand", "SwipeHand"})
        Queue(out, hand, 220, 260, [hand](Canvas& c) {
            cairo_t* cr = c.Cr();
            const Color skin = Skin(1);
            // Leaning, the palm, cuff and fingertip would run past the edges: the hand sits a little left and
            // a little smaller.
            cairo_translate(cr, -20, -4);
            // Cairo applies these to a point in reverse: it is turned, then shrunk, then moved, so
            // the shift is not itself scaled. The finger's top at y = 145 ends near 124 for the
            // tutorial hand and 119 for the swiping one, below the edge at 130.
            cairo_scale(cr, 0.9, 0.9);
            cairo_rotate(cr, std::string(hand) == "SwipeHand" ? 0.35 : 0.2);
            // A pointing hand: the fingertip is near the picture's top centre.
            c.Object(
                [&] {
                    c.RoundRectCentred({0, 50}, 52, 190, 26);
                    c.RoundRectCentred({20, -50}, 150, 140, 60);
                },
                skin, 5, 0.25);
            c.RoundRectCentred({0, 118}, 34, 32, 14);
            c.Fill(Hex(0xF7C6D2));
            // The cuff covers the palm's lower edge and, with the lean, is what tells the two
            // hands apart.
            c.RoundRectCentred({20, -120}, 150, 30, 12);
            c.Fill(std::string(hand) == "SwipeHand" ? SKY : PINK);
        });
    Queue(out, "Transition", 64, 64, [](Canvas& c) {
        cairo_set_source_rgb(c.Cr(), 1, 0.93, 0.96);
        // Paint covers the whole surface whatever the origin, so no shape is needed. A single flat
        // colour loses nothing when the small picture is stretched.
        cairo_paint(c.Cr());
    });
    Queue(out, "Dim", 16, 16, [](Canvas& c) {
        cairo_set_source_rgba(c.Cr(), 0.2, 0.12, 0.22, 0.6);
        cairo_paint(c.Cr());
    });
    const char* options[] = {"Stencil", "Accessory", "Marble", "Painting"};
    // Matched to the names above by position, so both arrays must keep the same order and length,
    // and the loop's count of 4 must follow them.
    const Color optionCol[] = {LILAC, PINK, SKY, MINT};
    for (int k = 0; k < 4; ++k)
        for (bool ads : {false, true})
            Queue(out, std::string("Options/") + options[k] + (ads ? "_Ads" : ""), 460, 300,
                  [k, ads, optionCol, options](Canvas& c) {
                      c.Object([&] { c.RoundRectCentred({0, 0}, 430, 270, 50); }, optionCol[k], 5, 0.25);
                      // Dark ink on the pastel, ringed in white: white letters on pastel fall far
                      // short of a readable contrast.
                      c.Text(options[k], {0, -80}, 54, Darker(optionCol[k], 0.68f), true, Hex(0xFFFFFF), 4);
                      // This disc and the icon share the centre (0, 30), which OptionIcon holds as
                      // its own constant; moving one means moving the other.
                      c.Circle({0, 30}, 70);
                      c.Fill(Color(1, 1, 1, 0.55f));
                      OptionIcon(c, options[k], optionCol[k]);
                      if (ads) {
                          // The tag spans 95 to 205 across and 62 to 128 up, inside the button's
                          // corner at (215, 135). It comes last because the translate and scale
                          // after it are never undone.
                          c.Object([&] { c.RoundRectCentred({150, 95}, 110, 66, 26); }, Hex(0xF5B83D), 4, 0.2);
                          cairo_translate(c.Cr(), 150, 95);
                          cairo_scale(c.Cr(), 0.6, 0.6);
                          Glyph(c, "Ads", Hex(0xFFFFFF));
                      }
                  });
}

}  // namespace Artgen
