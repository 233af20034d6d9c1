// The larger interface pictures: loading screen, logo, app icon and the lucky wheel.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Catalogue;

namespace {

// Draws a nail with its straight edge down and its rounded end up, so it needs a canvas where y
// grows upwards. The size s sets the proportions: with s = 150 the shape runs from y = -75 to
// about 67 and is at most 108 wide. Only the outline and shadow settings stay fixed.
void NailMark(Canvas& c, double s, Color col) {
    cairo_t* cr = c.Cr();
    c.Object(
        [&] {
            cairo_move_to(cr, -0.32 * s, -0.5 * s);
            cairo_line_to(cr, -0.36 * s, 0.15 * s);
            // The curve's control points are at 0.55 s, but the curve itself peaks lower: a
            // quarter of 0.15 plus three quarters of 0.55 gives 0.45 s.
            cairo_curve_to(cr, -0.36 * s, 0.55 * s, 0.36 * s, 0.55 * s, 0.36 * s, 0.15 * s);
            cairo_line_to(cr, 0.32 * s, -0.5 * s);
            cairo_close_path(cr);
        },
        col, 6, 0.2);
    c.RoundRectCentred({static_cast<float>(-0.15 * s), static_cast<float>(0.05 * s)}, 0.1 * s, 0.6 * s, 0.05 * s);
    c.Fill(Color(1, 1, 1, 0.5f));
    c.Star({static_cast<float>(0.2 * s), static_cast<float>(0.3 * s)}, 0.12 * s, 0.03 * s, 4, 0);
    c.Fill(Color(1, 1, 1, 1));
}

void Logo(Canvas& c) {
    c.UseCentredPixels();
    // The tinted copy sits 6 to the right of and 8 below the white word, and is drawn first so
    // that it shows only as a shadow.
    c.Text("Pinaveli", {46, 4}, 150, WithAlpha(Hex(0xA3456B), 0.45f), true);
    c.Text("Pinaveli", {40, 12}, 150, Hex(0xFFFFFF), true, ROSE, 10);
    // The turn and shift apply to the nail alone; without the restore the small line of text below
    // would be tilted and moved too.
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), -330, 40);
    cairo_rotate(c.Cr(), 0.25);
    NailMark(c, 150, PINK);
    cairo_restore(c.Cr());
    c.Text("nail parlour", {40, -110}, 54, INK, false);
}

// Unlike the other pictures here it keeps cairo's plain pixels, with the origin at the top left
// and y growing downwards, so the gradient runs from 0 to 1920.
void LoadingBackground(Canvas& c) {
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 1080, 1920);
    c.FillVertical(Hex(0xFFE3EE), Hex(0xE6DCFF), 0, 1920);
    for (int i = 0; i < 30; ++i) {
        // Place and size come from the loop index and fixed numbers, not from a running random
        // state, so changing one loop does not shift the other. A hash of 0.5 gives x = 540, y =
        // 960 and a radius of 100.
        const float x = 1080 * Draw::Hash(i, 1, 77), y = 1920 * Draw::Hash(i, 2, 77);
        const double r = 40 + 120 * Draw::Hash(i, 3, 77);
        c.Circle({x, y}, r);
        c.FillRadial(Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0), {x, y}, r);
    }
    for (int i = 0; i < 14; ++i) {
        const float x = 1080 * Draw::Hash(i, 4, 78), y = 1920 * Draw::Hash(i, 5, 78);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Draw::Hash(i, 6, 78) * 6.28);
        // NailMark expects y to grow upwards, so the axis is flipped here; the flip sits inside
        // the save and restore and ends with each nail.
        cairo_scale(cr, 1, -1);
        // The remainder keeps the powder number between 1 and NORMAL_POWDERS and starts over at 1
        // when there are fewer powders than nails.
        NailMark(c, 60 + 40 * Draw::Hash(i, 7, 78), NormalPowder(1 + i % NORMAL_POWDERS));
        cairo_restore(cr);
    }
}

void AppIcon(Canvas& c) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    // The square fills the picture exactly, and nothing is painted in the corners beyond the 110
    // pixel rounding.
    c.RoundRectCentred({0, 0}, 512, 512, 110);
    c.FillVertical(Hex(0xFFC2D6), Hex(0xC9B4F5), 256, -256);
    c.Circle({0, 0}, 200);
    c.FillRadial(Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0), {0, 0}, 230);
    cairo_save(cr);
    cairo_rotate(cr, -0.2);
    NailMark(c, 300, ROSE);
    cairo_restore(cr);
    c.Star({140, 150}, 40, 9, 4, 0);
    c.Fill(Color(1, 1, 1, 1));
    c.Star({-150, -120}, 26, 6, 4, 0);
    c.Fill(Color(1, 1, 1, 0.9f));
}

// The sector angles follow this count, but the colour array in Wheel has one entry per slot and
// must grow with it, or the loop reads past its end.
constexpr int WHEEL_SLOTS = 6;
constexpr int WHEEL_LIGHTS = 12;

// Six sectors with a border straight under the pointer at rest. Slot k spans 90 + 60k to 150 + 60k
// degrees (counter-clockwise from the right), which is the sector the pointer shows when the wheel
// has turned so its angle in [0, 360) lies in (300 - 60k, 360 - 60k].
void Wheel(Canvas& c) {
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    const Color slot[] = {PINK, SKY, LILAC, CREAM, MINT, Hex(0xFFE3A3)};
    // One shadow for the whole disc is laid down before the sectors, so no sector casts a shadow
    // on its neighbour.
    c.Shadow([&] { c.Circle({0, 0}, 430); }, Color(0.3f, 0.2f, 0.3f, 0.3f), 0, 12, 24);
    for (int k = 0; k < WHEEL_SLOTS; ++k) {
        const double a0 = M_PI / 2 + k * 2 * M_PI / WHEEL_SLOTS;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        // Because the path already starts at the centre, cairo joins it to the arc with a straight
        // line, and closing the path adds the other side of the slice.
        cairo_arc(cr, 0, 0, 430, a0, a0 + 2 * M_PI / WHEEL_SLOTS);
        cairo_close_path(cr);
        c.Fill(slot[k], true);
        c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.9f), 8);
        // A soft sheen towards the rim of each sector.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 410, a0 + 0.05, a0 + 2 * M_PI / WHEEL_SLOTS - 0.05);
        // The way back has to use the negative arc: a plain arc with a smaller end angle would go
        // on round the circle. The result is a band between radii 380 and 410, held 0.05 radians
        // clear of each border.
        cairo_arc_negative(cr, 0, 0, 380, a0 + 2 * M_PI / WHEEL_SLOTS - 0.05, a0 + 0.05);
        cairo_close_path(cr);
        c.Fill(Color(1, 1, 1, 0.35f));
    }
    // The rim covers radii 421 to 439 and so hides the white strokes at the sectors' outer edge,
    // which is why it follows the loop. The hub likewise covers the point where the borders meet.
    c.Circle({0, 0}, 430);
    c.Stroke(ROSE, 18);
    c.Object([&] { c.Circle({0, 0}, 70); }, ROSE, 5, 0.2);
    c.Star({0, 0}, 40, 18, 5);
    c.Fill(Hex(0xFFFFFF));
}

// The ring round the wheel, with a socket for each of the twelve lights, 30 degrees apart from
// the top; the lights themselves are images the screen blinks.
void WheelFrame(Canvas& c) {
    c.UseCentredPixels();
    cairo_t* cr = c.Cr();
    // With the even-odd rule the inner circle becomes a hole, which leaves a ring from 440 to 485.
    // Both circles must be in the same path for that. The usual rule is set again before the
    // sockets.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.Circle({0, 0}, 485);
    c.Circle({0, 0}, 440);
    c.Fill(Hex(0xF7C6D8), true);
    c.Stroke(WithAlpha(INK, 0.3f), 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int k = 0; k < WHEEL_LIGHTS; ++k) {
        const double a = M_PI / 2 + k * 2 * M_PI / WHEEL_LIGHTS;
        // A radius of 462 is about the middle of the ring, so a socket of radius 20 spans 442 to
        // 482. Light 0 is at the top and they run counter-clockwise, with light 3 at the left.
        c.Circle({static_cast<float>(std::cos(a) * 462), static_cast<float>(std::sin(a) * 462)}, 20);
        c.Fill(Hex(0xE9A9C2), true);
        c.Stroke(WithAlpha(INK, 0.3f), 2);
    }
}

void Pointer(Canvas& c) {
    c.UseCentredPixels();
    // The tip points down, at y = -80, and the white disc is drawn over the triangle's wide upper
    // end.
    c.Object([&] { c.Poly({{-50, 60}, {50, 60}, {0, -80}}); }, ROSE, 5, 0.25);
    c.Object([&] { c.Circle({0, 50}, 34); }, Hex(0xFFFFFF), 4, 0);
}

// A lit bulb in one of the ring's two colours, with its glow.
void Light(Canvas& c, Color bulb, Color glow) {
    c.UseCentredPixels();
    c.Circle({0, 0}, 30);
    // The glow fades to nothing at the circle's own radius of 30, so it has no visible rim and
    // stays inside the 64 pixel picture.
    c.FillRadial(WithAlpha(glow, 0.9f), WithAlpha(glow, 0), {0, 0}, 30);
    c.Circle({0, 0}, 16);
    c.Fill(bulb, true);
    c.Stroke(WithAlpha(INK, 0.3f), 2);
    c.Circle({-5, 5}, 5);
    c.Fill(Color(1, 1, 1, 0.8f));
}

}  // namespace

// Queues two jobs, each of which draws its whole group and then hands over the results. The
// canvases are local to a job and only the output is shared, by reference, so it must outlive
// them.
void AddUiScreens(Output& out) {
    out.Queue([&out] {
        Canvas bg(1080, 1920), logo(900, 420), icon(512, 512);
        LoadingBackground(bg);
        Logo(logo);
        AppIcon(icon);
        out.ResourcePng("UI/Loading/Background", bg);
        out.ResourcePng("UI/Loading/Logo", logo);
        out.ResourcePng("UI/AppIcon", icon);
    });
    out.Queue([&out] {
        Canvas wheel(900, 900), frame(1000, 1000), pointer(140, 180), white(64, 64), orange(64, 64), coin(420, 420);
        Wheel(wheel);
        WheelFrame(frame);
        Pointer(pointer);
        Light(white, Hex(0xFFFDF5), Color(1, 0.97f, 0.8f, 1));
        Light(orange, Hex(0xFFA94D), Color(1, 0.7f, 0.3f, 1));
        coin.UseCentredPixels();
        // A larger relative of the small coin of the interface pieces, with its own fixed sizes;
        // that function sits in another file's unnamed namespace and cannot be called from here.
        coin.Object([&] { coin.Circle({0, 0}, 190); }, Hex(0xF2B632), 6, 0.25);
        coin.Circle({0, 4}, 150);
        coin.Fill(GOLD, true);
        coin.Stroke(WithAlpha(Hex(0xD99A1E), 0.8f), 5);
        coin.Star({0, 4}, 90, 42, 5);
        coin.Fill(Hex(0xFFF1B8));
        out.ResourcePng("UI/Wheel/Wheel", wheel);
        out.ResourcePng("UI/Wheel/Frame", frame);
        out.ResourcePng("UI/Wheel/Pointer", pointer);
        out.ResourcePng("UI/Wheel/Light_White", white);
        out.ResourcePng("UI/Wheel/Light_Orange", orange);
        out.ResourcePng("UI/Wheel/LuckyCoin", coin);
    });
}

}  // namespace Artgen
