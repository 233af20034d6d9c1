// The tools: nail files, nail-extension forms (full and small) and drills.
#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Forms.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Geometry;

namespace {

struct FileStyle {
    uint32_t grit, rim;
    int print;  // 0 plain, 1 stripes, 2 dots, 3 glitter
};
constexpr auto FILE_STYLES = Catalogue::Rows<FileStyle, Catalogue::FILES>({
    {0xF7B8CB, 0xFFFFFF, 0},
    {0xB8E6D2, 0xFFFFFF, 1},
    {0xCBB8F2, 0xFFF4C2, 2},
    {0xF5D27A, 0xFFFFFF, 3},
    {0xA9D4F5, 0xE8F6FF, 1},
    {0xFFB59A, 0xFFFFFF, 2},
    {0x6F6A86, 0xF7A8C4, 3},
    {0xF7A8C4, 0xA8E6CF, 1},
});

// A file is a long rounded board lying along x, 3.8 by 0.64 units; its centre is the sprite's pivot.
void NailFile(Canvas& c, int id) {
    cairo_t* cr = c.Cr();
    const FileStyle& s = FILE_STYLES[id - 1];
    c.UseCentredPixels();
    const double w = 360, h = 52;
    auto board = [&] { c.RoundRectCentred({0, 0}, w, h, h / 2); };
    c.Object(board, Hex(s.rim), 3, 0.22);
    cairo_save(cr);
    c.RoundRectCentred({0, 0}, w - 10, h - 10, (h - 10) / 2);
    c.Fill(Hex(s.grit), true);
    cairo_clip(cr);
    Draw::Speckle(c, {-180, -26}, {180, 26}, 260, 1.4, Darker(Hex(s.grit), 0.2f), id);
    if (s.print == 1)
        for (int k = -9; k <= 9; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, k * 20.0 - 10, -30);
            cairo_line_to(cr, k * 20.0 + 10, 30);
            c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.45f), 6);
        }
    if (s.print == 2)
        for (int k = -8; k <= 8; ++k) {
            c.Circle({static_cast<float>(k * 21.0), static_cast<float>((k % 2) ? 8 : -8)}, 4);
            c.Fill(WithAlpha(Hex(0xFFFFFF), 0.7f));
        }
    if (s.print == 3) Draw::Speckle(c, {-180, -26}, {180, 26}, 80, 2.2, Hex(0xFFFFFF), id + 50);
    cairo_restore(cr);
    // A soft grip band in the middle.
    c.RoundRectCentred({0, 0}, 54, h - 6, 10);
    c.Fill(WithAlpha(Hex(s.rim), 0.85f));
}

// One paper form around a fingertip: a tongue past the tip with wings along the sides.
std::vector<Vec2> FormTongue(int finger, float widthFactor, float pastTip) {
    const Nail n = NailOf(finger);
    const float w = n.halfWidth * widthFactor;
    const float start = n.bedLength - 0.15f;
    const float len = NailLength(finger, Cut::Uncut) - start + pastTip;
    std::vector<Vec2> pts;
    for (int k = 0; k <= 20; ++k) {
        const float a = Engine::PI * k / 20;
        pts.push_back(n.At(w * std::cos(a), start + len - w * 0.9f + w * 0.9f * std::sin(a)));
    }
    pts.push_back(n.At(-w, start - 0.05f));
    pts.push_back(n.At(-w * 0.55f, start + 0.12f));
    pts.push_back(n.At(w * 0.55f, start + 0.12f));
    pts.push_back(n.At(w, start - 0.05f));
    return pts;
}

// The form's tongue under one nail, as wide and long as it can be while it stays inside the nail
// frame with room for its outline and shadow: the leaning thumb's tongue would otherwise be cut
// straight off by the picture's edge. Narrower and shorter together, never shorter than the uncut
// nail, which the form's surface must lie under.
std::vector<Vec2> FormTongue(int finger) {
    constexpr float MARGIN = 0.25f;
    const float halfW = NAIL_FRAME_W / (2 * static_cast<float>(PPU)) - MARGIN;
    const float halfH = NAIL_FRAME_H / (2 * static_cast<float>(PPU)) - MARGIN;
    auto fits = [&](const std::vector<Vec2>& pts) {
        for (const Vec2& p : pts)
            if (std::abs(p.x) > halfW || std::abs(p.y) > halfH) return false;
        return true;
    };
    std::vector<Vec2> pts;
    for (float t = 1; t >= 0; t -= 0.05f) {
        pts = FormTongue(finger, 1.5f + 0.8f * t, 0.1f + 0.4f * t);
        if (fits(pts)) break;
    }
    return pts;
}

void FullForm(Canvas& c, int form) {
    cairo_t* cr = c.Cr();
    for (int i = 0; i < NAILS; ++i) {
        const std::vector<Vec2> t = FormTongue(i);
        c.Shadow([&] { c.Smooth(t, 0.3); }, Color(0.3f, 0.2f, 0.3f, 0.2f), 0, 6, 12);
        cairo_save(cr);
        c.Smooth(t, 0.3);
        c.Fill(Forms::Paper(form), true);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        Forms::PaintPrint(c, form, {-6, -5}, {6, 5}, 0.22);
        cairo_restore(cr);
        c.Smooth(t, 0.3);
        c.Stroke(WithAlpha(Forms::Accent(form), 0.9f), 3.5);
        // The printed guide arcs every form carries.
        const Nail n = NailOf(i);
        for (int k = 1; k <= 3; ++k) {
            cairo_new_path(cr);
            const float v = n.bedLength + 0.12f + k * 0.22f;
            const Vec2 a = n.At(-n.halfWidth * 1.15f, v), b = n.At(n.halfWidth * 1.15f, v), m = n.At(0, v + 0.12f);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, m.x, m.y, m.x, m.y, b.x, b.y);
            c.Stroke(WithAlpha(Forms::Accent(form), 0.7f), 2);
        }
    }
}

void SmallForm(Canvas& c, int form) {
    cairo_t* cr = c.Cr();
    const Nail n = NailOf(2);
    const std::vector<Vec2> t = FormTongue(2);
    const Vec2 mid = n.At(0, n.bedLength + 0.5f);
    c.UseCentredPixels();
    cairo_scale(cr, 95, 95);
    cairo_translate(cr, -mid.x, -mid.y);
    c.Shadow([&] { c.Smooth(t, 0.3); }, Color(0.3f, 0.2f, 0.3f, 0.25f), 0, 5, 10);
    cairo_save(cr);
    c.Smooth(t, 0.3);
    c.Fill(Forms::Paper(form), true);
    cairo_clip(cr);
    Forms::PaintPrint(c, form, {-3, -2}, {3, 6}, 0.22);
    cairo_restore(cr);
    c.Smooth(t, 0.3);
    c.Stroke(Forms::Accent(form), 4);
}

struct DrillStyle {
    uint32_t body, band, bit;
};
constexpr auto DRILL_STYLES = Catalogue::Rows<DrillStyle, Catalogue::DRILLS>({
    {0xF7F2F7, 0xF7A8C4, 0xC9C3CF},
    {0xF7A8C4, 0xFFFFFF, 0xF5C451},
    {0xA8E6CF, 0x5B4660, 0xC9C3CF},
    {0xC3B1F0, 0xFFE3A3, 0xE8E4EE},
    {0xA9D4F5, 0xFFFFFF, 0xF5C451},
    {0x5B4660, 0xF5C451, 0xF7A8C4},
    {0xFFE3A3, 0xE86F9A, 0xA8E6CF},
});

// The drill pen points up; its frame is 240 x 760 px centred on the drill's origin, the bit's
// centre at (0, 3.0) units. Spin_C is the burr alone, drawn round its own centre so it can spin.

void DrillHandle(Canvas& c, int id) {
    const DrillStyle& s = DRILL_STYLES[id - 1];
    c.UseCentredPixels();
    auto body = [&] { c.RoundRectCentred({0, -70}, 116, 560, 58); };
    c.Object(body, Hex(s.body), 4, 0.22);
    c.RoundRectCentred({-30, -60}, 16, 460, 8);
    c.Fill(Color(1, 1, 1, 0.5f));
    for (double y : {-230.0, -200.0}) {
        c.RoundRectCentred({0, static_cast<float>(y)}, 118, 14, 7);
        c.Fill(Hex(s.band));
    }
    c.RoundRectCentred({0, 40}, 40, 90, 20);
    c.Fill(WithAlpha(Hex(s.band), 0.9f), true);
    c.Stroke(WithAlpha(Darker(Hex(s.band), 0.3f), 0.6f), 2);
}

void DrillBase(Canvas& c, int id) {
    const DrillStyle& s = DRILL_STYLES[id - 1];
    c.UseCentredPixels();
    // The nozzle between the pen and the bit.
    auto nozzle = [&] { c.Poly({{-54, 200}, {54, 200}, {26, 268}, {-26, 268}}); };
    c.Object(nozzle, Mix(Hex(s.body), Hex(0xC9C3CF), 0.5f), 3, 0.15);
    c.RoundRectCentred({0, 275}, 18, 40, 6);
    c.Fill(Hex(0xB8B2C0));
}

void DrillSpin(Canvas& c, int id) {
    const DrillStyle& s = DRILL_STYLES[id - 1];
    c.UseCentredPixels();
    cairo_t* cr = c.Cr();
    c.Object([&] { c.Circle({0, 0}, 44); }, Hex(s.bit), 3, 0.2);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 40, a, a + 0.35);
        cairo_close_path(cr);
        c.Fill(WithAlpha(Darker(Hex(s.bit), 0.25f), 0.6f));
    }
    Draw::Speckle(c, {-38, -38}, {38, 38}, 50, 1.6, Hex(0xFFFFFF), id);
    c.Circle({0, 0}, 9);
    c.Fill(Hex(0xFFFFFF));
}

// The drill as one small picture, leaning as a hand would hold it: the station's three layers
// (nozzle, pen, burr) drawn again at a quarter of their size.
void DrillIcon(Canvas& icon, int id) {
    Canvas handle(240, 760), base(240, 760), spin(110, 110);
    DrillHandle(handle, id);
    DrillBase(base, id);
    DrillSpin(spin, id);
    cairo_t* cr = icon.Cr();
    cairo_identity_matrix(cr);
    cairo_translate(cr, icon.Width() / 2.0, icon.Height() / 2.0);
    cairo_rotate(cr, 35 * M_PI / 180);
    cairo_scale(cr, 0.29, 0.29);
    for (const Canvas* layer : {&base, &handle}) {
        cairo_set_source_surface(cr, cairo_get_target(layer->Cr()), -120, -380);
        cairo_paint(cr);
    }
    cairo_set_source_surface(cr, cairo_get_target(spin.Cr()), -55, -300 - 55);
    cairo_paint(cr);
}

}  // namespace

void AddTools(Output& out) {
    for (int id = 1; id <= Catalogue::FILES; ++id)
        out.Queue([&out, id] {
            Canvas c(380, 72);
            NailFile(c, id);
            out.ResourcePng("Files/" + std::to_string(id), c);
        });
    for (int id = 1; id <= Catalogue::FORMS; ++id) {
        out.Queue([&out, id] {
            Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
            FullForm(Draw::NailFrame(c), id);
            out.StreamingPng("FullForms/" + std::to_string(id) + ".png", c);
        });
        out.Queue([&out, id] {
            Canvas c(200, 200);
            SmallForm(c, id);
            out.ResourcePng("SmallForms/" + std::to_string(id), c);
        });
    }
    for (int id = 1; id <= Catalogue::DRILLS; ++id)
        out.Queue([&out, id] {
            const std::string dir = "Drill/" + std::to_string(id);
            Canvas handle(240, 760), base(240, 760), spin(110, 110);
            DrillHandle(handle, id);
            DrillBase(base, id);
            DrillSpin(spin, id);
            out.StreamingPng(dir + "/Handle.png", handle);
            out.StreamingPng(dir + "/Base.png", base);
            out.StreamingPng(dir + "/Spin_C.png", spin);
        });
    for (int id = 1; id <= Catalogue::DRILLS; ++id)
        out.Queue([&out, id] {
            Canvas icon(240, 240);
            DrillIcon(icon, id);
            out.ResourcePng("UI/Tools/Drill_" + std::to_string(id), icon);
        });
}

}  // namespace Artgen
