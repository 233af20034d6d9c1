// Every picture of a nail shape (polished nails, filing steps, outline, gloss, forms) and the data
// assets that point at them or carry their geometry: NailDataSO, NailFileDataSO, NailPolishDataSO.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Forms.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Geometry;
using nlohmann::json;

namespace {

std::string ShapeDir(int shape) { return "Nails/" + std::to_string(shape); }

// A white nail: the game tints it with the powder colour, so shading is kept in light greys.
void WhiteNail(Canvas& c, int finger, const std::vector<Vec2>& outline, bool powdery, bool glow, int seed) {
    // The gradient runs from the cuticle to a fixed point 1.6 bed lengths along the nail, not to
    // the outline's own end, so a finger keeps the same shading whatever its cut.
    cairo_t* cr = c.Cr();
    const Nail n = NailOf(finger);
    const Vec2 tip = n.At(0, n.bedLength * 1.6f);
    c.Poly(outline);
    const Color top = glow ? Color(0.86f, 0.86f, 0.86f) : Color(1, 1, 1);
    const Color bottom = glow ? Color(0.74f, 0.74f, 0.74f) : Color(0.9f, 0.9f, 0.9f);
    c.FillVertical(top, bottom, tip.y, n.cuticle.y, true);
    c.Stroke(Color(0.72f, 0.72f, 0.72f, 1), 3);
    cairo_save(cr);
    c.Poly(outline);
    cairo_clip(cr);
    const Vec2 lo = n.cuticle - Vec2(1.5f, 0.5f), hi = n.cuticle + Vec2(1.5f, 2.8f);
    if (powdery) Draw::Speckle(c, lo, hi, 160, 0.012, Color(0.8f, 0.8f, 0.8f, 0.9f), seed);
    if (glow) {
        Draw::Speckle(c, lo, hi, 120, 0.016, Color(1, 1, 1, 1), seed + 1);
        for (int k = 0; k < 5; ++k) {
            const float t = Draw::Hash(k, 9, seed);
            // For hashes from 0 to 1 the star stays within 0.7 half widths of the middle line and
            // between 0.2 and 1.1 bed lengths from the cuticle. With both at 0.5 it sits on the
            // line at 0.65.
            const Vec2 p = n.At((Draw::Hash(k, 10, seed) - 0.5f) * n.halfWidth * 1.4f, n.bedLength * (0.2f + 0.9f * t));
            c.Star(p, 0.07, 0.018, 4, 0);
            c.Fill(Color(1, 1, 1, 1));
        }
    }
    cairo_restore(cr);
}

// Draws one filing step: the first filedCount nails are shaped, the others still uncut and
// powdery. With 2, thumb and index are done; 0 gives the uncut set and NAILS the finished one.
void NailsLayer(Canvas& c, int shape, int filedCount, bool glow) {
    for (int i = 0; i < NAILS; ++i) {
        const bool cut = i < filedCount;
        const std::vector<Vec2> o = cut ? NailOutline(i, Cut::Shaped, shape) : NailOutline(i, Cut::Uncut);
        // The seed depends on shape and finger but not on filedCount, so a nail's speckles and
        // stars are not reshuffled from one filing step to the next.
        WhiteNail(c, i, o, !cut, glow, 100 * shape + i);
    }
}

void BorderLayer(Canvas& c, int shape) {
    for (int i = 0; i < NAILS; ++i) {
        c.Poly(NailOutline(i, Cut::Shaped, shape));
        c.Stroke(WithAlpha(Hex(0x9A5A78), 0.75f), 4);
    }
}

void HighlightLayer(Canvas& c, int shape) {
    for (int i = 0; i < NAILS; ++i) Draw::NailGloss(c, i, NailOutline(i, Cut::Shaped, shape), 1.0f);
}

// The part of the uncut nail that lies on the form, past the fingertip.
void ClipToExtension(Canvas& c, int finger) {
    // Narrows the clip to a box in the nail's own axes, so it leans with the finger. It starts
    // 0.08 units, or 8 pixels, before the fingertip. Clips only shrink, so the caller must save
    // before and restore after, or the next finger would find its area already cut away.
    cairo_t* cr = c.Cr();
    const Nail n = NailOf(finger);
    const float start = n.bedLength - 0.08f;
    const Vec2 a = n.At(-3, start), b = n.At(3, start), d = n.At(3, start + 4), e = n.At(-3, start + 4);
    c.Poly({a, b, d, e});
    cairo_clip(cr);
}

void FormSurface(Canvas& c, int form) {
    // The outline is the uncut one, the same for every shape, so AddNails draws this once per
    // form.
    cairo_t* cr = c.Cr();
    for (int i = 0; i < NAILS; ++i) {
        cairo_save(cr);
        ClipToExtension(c, i);
        const std::vector<Vec2> o = NailOutline(i, Cut::Uncut);
        c.Poly(o);
        c.Fill(Forms::Paper(form), true);
        // Fill kept the path, so the same outline now becomes a clip that holds the print inside
        // the paper.
        cairo_clip(cr);
        Forms::PaintPrint(c, form, {-6, -5}, {6, 5}, 0.22);
        cairo_restore(cr);
    }
}

void FormBorder(Canvas& c, int shape, int form) {
    cairo_t* cr = c.Cr();
    const Color accent = Forms::Accent(form);
    for (int i = 0; i < NAILS; ++i) {
        cairo_save(cr);
        ClipToExtension(c, i);
        c.Poly(NailOutline(i, Cut::Uncut));
        c.Stroke(WithAlpha(Darker(accent, 0.1f), 0.9f), 4);
        // Lifts the clip, so that the dashed outline of the target shape shows all round the nail
        // and not just past the fingertip.
        cairo_restore(cr);
        c.Poly(NailOutline(i, Cut::Shaped, shape));
        c.StrokeDashed(WithAlpha(accent, 0.95f), 3.5, 9);
    }
}

void ShapeIcon(Canvas& c, int shape) {
    // One middle-finger nail, large, on a soft round badge.
    cairo_t* cr = c.Cr();
    c.UseCentredPixels();
    c.Circle({0, 0}, 118);
    c.FillRadial(Hex(0xFFFFFF), Hex(0xFFE6EF), {0, 30}, 130, true);
    c.Stroke(WithAlpha(Catalogue::PINK, 0.9f), 5);
    const Nail n = NailOf(2);
    const float len = NailLength(2, Cut::Shaped, shape);
    const Vec2 mid = n.At(0, len * 0.5f);
    // Fits the longer side to 190 pixels. A nail 1.9 units long with halfWidth 0.5 gives max(1.9,
    // 1.1), so 100 pixels per unit; a very short one is held by its width instead.
    const double pxPerUnit = 190.0 / std::max(len, 2.2f * n.halfWidth);
    cairo_save(cr);
    // Points go through the later call first: the nail's middle moves to the origin, then
    // everything is scaled about it.
    cairo_scale(cr, pxPerUnit, pxPerUnit);
    cairo_translate(cr, -mid.x, -mid.y);
    const std::vector<Vec2> o = NailOutline(2, Cut::Shaped, shape);
    c.Shadow([&] { c.Poly(o); }, Color(0.4f, 0.2f, 0.3f, 0.25f), 0, 5, 10);
    c.Poly(o);
    c.FillVertical(Hex(0xF9B7CC), Hex(0xEE86A8), n.At(0, len).y, n.cuticle.y, true);
    c.Stroke(Hex(0xB9587E), 4);
    Draw::NailGloss(c, 2, o, 1.0f);
    cairo_restore(cr);
}

// Names pictures that the jobs in AddNails write, so the paths here and there must change
// together. The form border depends on the shape, while the form surface is shared by all shapes.
json NailData(int shape) {
    const std::string dir = ShapeDir(shape);
    json formParts = json::array();
    for (int f = 1; f <= Catalogue::FORMS; ++f)
        formParts.push_back({{"id", f},
                             {"borderForm", dir + "/Forms/" + std::to_string(f) + "/Border"},
                             {"surfaceForm", "Forms/" + std::to_string(f) + "/Surface"}});
    // Only glow chooses the folder, not id, so all glow parts of a shape share one set of
    // pictures. File_1 to File_5 are the steps after one to five filed nails.
    auto part = [&](int id, bool glow) {
        const std::string kind = dir + (glow ? "/Glow" : "/Normal");
        json files = json::array();
        for (int i = 1; i <= NAILS; ++i) files.push_back(kind + "/File_" + std::to_string(i));
        return json{{"id", id},
                    {"isSingleColor", true},
                    {"isGlowColor", glow},
                    {"cutImage", kind + "/Cut"},
                    {"uncutImage", kind + "/Uncut"},
                    {"fileImages", files}};
    };
    // Normal part 1 is the fallback for every normal colour; each glow colour gets its glitter part.
    json shapeParts = json::array({part(1, false)});
    // Glow ids start at 1 again, so id alone does not identify a part; isGlowColor is needed too.
    for (int g = 1; g <= Catalogue::GLOW_POWDERS; ++g) shapeParts.push_back(part(g, true));
    return {{"id", shape},
            {"borderNail", dir + "/Border"},
            {"highlight", dir + "/Highlight"},
            {"dayUnlock", Catalogue::SHAPES[shape - 1].dayUnlock},
            {"formData", {{"formParts", formParts}}},
            {"shapeData", {{"shapeParts", shapeParts}}}};
}

json Round3(Vec2 v, float z) {
    // The 1000.0 makes the arithmetic double, so a float such as 0.64f is stored as 0.64 and not
    // with its long tail of digits.
    auto r = [](float x) { return std::round(x * 1000.0) / 1000.0; };
    return json::array({r(v.x), r(v.y), r(z)});
}

// Entries are in finger order, thumb first, and carry no index, so their place in the list tells
// the nail.
json FileData(int shape) {
    json info = json::array();
    for (int i = 0; i < NAILS; ++i) {
        const FileStroke s = FileStrokeOf(i, shape);
        info.push_back({{"angle", std::round(s.angleDeg * 100.0) / 100.0},
                        {"beginPos", Round3(s.beginPos, 0)},
                        {"endPos", Round3(s.endPos, 0)}});
    }
    return {{"info", info}};
}

}  // namespace

void AddNails(Output& out) {
    for (int shape = 1; shape <= Catalogue::NAIL_SHAPES; ++shape) {
        const std::string dir = ShapeDir(shape);
        out.Queue([&out, shape, dir] {
            out.ResourceJson("NailDataSO/" + std::to_string(shape), NailData(shape).dump(2));
            out.ResourceJson("NailFileDataSO/" + std::to_string(shape), FileData(shape).dump(2));
            const Vec2 end = PolishEndFormPos(shape);
            out.ResourceJson(
                "NailPolishDataSO/" + std::to_string(shape),
                json{{"endFormPos", json::array({std::round(end.x * 1000) / 1000, std::round(end.y * 1000) / 1000})}}
                    .dump(2));
        });
        for (bool glow : {false, true}) {
            const std::string kind = dir + (glow ? "/Glow" : "/Normal");
            for (int filed = 0; filed <= NAILS; ++filed)
                out.Queue([&out, shape, glow, filed, kind] {
                    Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
                    NailsLayer(Draw::NailFrame(c), shape, filed, glow);
                    // Step 0 is saved as Uncut only, steps 1 to 4 as File_n only, and step 5 as
                    // both Cut and File_5. Output stores those two equal pictures once.
                    const std::string name = filed == 0 ? "Uncut" : filed == NAILS ? "Cut" : "";
                    if (!name.empty()) out.ResourcePng(kind + "/" + name, c);
                    if (filed > 0) out.ResourcePng(kind + "/File_" + std::to_string(filed), c);
                });
        }
        out.Queue([&out, shape, dir] {
            Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
            BorderLayer(Draw::NailFrame(c), shape);
            out.ResourcePng(dir + "/Border", c);
        });
        out.Queue([&out, shape, dir] {
            Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
            HighlightLayer(Draw::NailFrame(c), shape);
            out.ResourcePng(dir + "/Highlight", c);
        });
        for (int form = 1; form <= Catalogue::FORMS; ++form)
            out.Queue([&out, shape, form, dir] {
                Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
                FormBorder(Draw::NailFrame(c), shape, form);
                out.ResourcePng(dir + "/Forms/" + std::to_string(form) + "/Border", c);
            });
        out.Queue([&out, shape] {
            Canvas c(256, 256);
            ShapeIcon(c, shape);
            // The extension is spelled out because StreamingPng takes the path as it is, while
            // ResourcePng adds .png.
            out.StreamingPng("ShapeRequestIcons/" + std::to_string(shape) + ".png", c);
        });
    }
    for (int form = 1; form <= Catalogue::FORMS; ++form)
        out.Queue([&out, form] {
            Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
            FormSurface(Draw::NailFrame(c), form);
            out.ResourcePng("Forms/" + std::to_string(form) + "/Surface", c);
        });
}

}  // namespace Artgen
