// The customer's hands (per body), bare nails, presentation hands, nail shadows and result backgrounds.
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"

namespace Artgen {

using namespace Geometry;

namespace {

// Mixes lightened skin with a fixed pink, so the bare nail follows each body's skin tone.
Color BareNail(Color skin) { return Mix(Lighter(skin, 0.25f), Hex(0xF4B3BE), 0.45f); }

void BareNails(Canvas& c, Color skin) {
    cairo_t* cr = c.Cr();
    const Color nail = BareNail(skin);
    for (int i = 0; i < NAILS; ++i) {
        const std::vector<Vec2> o = NailOutline(i, Cut::Bare);
        const Nail n = NailOf(i);
        c.Poly(o);
        c.FillVertical(Lighter(nail, 0.15f), nail, n.cuticle.y + n.bedLength, n.cuticle.y, true);
        // The fill above ends with true to keep the outline path, which this stroke then uses up.
        c.Stroke(WithAlpha(Darker(skin, 0.35f), 0.8f), 3.5);
        // The pale half-moon by the cuticle.
        cairo_save(cr);
        c.Poly(o);
        // The half-moon is centred 0.05 above the cuticle and reaches 0.3 bed lengths to either
        // side of that point, so the clip holds it to the nail. A cairo clip can only shrink, so
        // the restore below has to undo it before the next nail.
        cairo_clip(cr);
        c.Ellipse(n.At(0, 0.05f), n.halfWidth * 0.62, n.bedLength * 0.3);
        c.Fill(Color(1, 1, 1, 0.35f));
        cairo_restore(cr);
        Draw::NailGloss(c, i, o, 0.55f);
    }
}

// All nails go into one shadow path, passed as a callback so that the glow branch can draw it
// twice: a wide violet halo, then a tighter white one over it. The normal branch draws a single
// dark shadow, shifted by 4 and 9.
void NailShadow(Canvas& c, int shape, bool glow) {
    auto nails = [&] {
        for (int i = 0; i < NAILS; ++i) c.Poly(NailOutline(i, Cut::Shaped, shape));
    };
    if (glow) {
        c.Shadow(nails, WithAlpha(Hex(0xE7D4FF), 0.95f), 0, 0, 34);
        c.Shadow(nails, WithAlpha(Hex(0xFFFFFF), 0.9f), 0, 0, 12);
    } else {
        c.Shadow(nails, Color(0.35f, 0.18f, 0.28f, 0.42f), 4, 9, 14);
    }
}

void Bokeh(Canvas& c, int seed, Color a, Color b, int count) {
    for (int i = 0; i < count; ++i) {
        // Position, size and colour each read their own hash channel, 1 to 4, and Sparkles goes on
        // with 5 to 8. No running random state is kept, so a dot follows from its index and the
        // seed.
        const float x = 1080 * Draw::Hash(i, 1, seed), y = 1920 * Draw::Hash(i, 2, seed);
        const double r = 30 + 110 * Draw::Hash(i, 3, seed);
        const Color col = Mix(a, b, Draw::Hash(i, 4, seed));
        c.Circle({x, y}, r);
        c.FillRadial(WithAlpha(col, 0.35f), WithAlpha(col, 0.0f), {x, y}, r);
    }
}

void Sparkles(Canvas& c, int seed, Color col, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = 1080 * Draw::Hash(i, 5, seed), y = 1920 * Draw::Hash(i, 6, seed);
        const double r = 10 + 16 * Draw::Hash(i, 7, seed);
        c.Star({x, y}, r, r * 0.28, 4, 0);
        c.Fill(WithAlpha(col, 0.55f + 0.4f * Draw::Hash(i, 8, seed)));
    }
}

void ResultBackground(Canvas& c, bool glow) {
    cairo_t* cr = c.Cr();
    // The path set here is used up by the FillVertical of whichever branch runs. Sizes are raw
    // pixels and have to match the canvas made in AddHands.
    cairo_rectangle(cr, 0, 0, 1080, 1920);
    if (glow) {
        c.FillVertical(Hex(0x2B2350), Hex(0x5A3C7E), 0, 1920);
        Bokeh(c, 11, Hex(0xFF6AD5), Hex(0x6AE4FF), 26);
        Sparkles(c, 12, Hex(0xFFF2A8), 40);
    } else {
        c.FillVertical(Hex(0xFFE8F0), Hex(0xF6D5E8), 0, 1920);
        Bokeh(c, 21, Hex(0xFFFFFF), Catalogue::LILAC, 24);
        // A soft round stage behind the hand.
        c.Circle({540, 860}, 560);
        c.FillRadial(Color(1, 1, 1, 0.75f), Color(1, 1, 1, 0), {540, 860}, 560);
        Sparkles(c, 22, Hex(0xFFFFFF), 34);
    }
}

}  // namespace

void AddHands(Output& out) {
    for (int body = 1; body <= Catalogue::BODIES; ++body) {
        const Color skin = Catalogue::Skin(body);
        const std::string dir = "Hand/" + std::to_string(body);
        // Jobs run later, so skin and dir are copied into the lambda, while out is held by
        // reference and has to outlive the queue.
        out.Queue([&out, skin, dir] {
            Canvas c(HAND_FRAME_W, HAND_FRAME_H);
            Draw::Hand(Draw::HandFrame(c), skin, false, false);
            out.StreamingPng(dir + "/Finger.png", c);
        });
        out.Queue([&out, skin, dir] {
            Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
            BareNails(Draw::NailFrame(c), skin);
            out.StreamingPng(dir + "/BaseNail.png", c);
        });
        for (bool glow : {false, true}) {
            out.Queue([&out, skin, dir, glow, body] {
                Canvas c(HAND_FRAME_W, HAND_FRAME_H);
                Draw::Hand(Draw::HandFrame(c), skin, true, glow);
                const char* kind = glow ? "Glow" : "Normal";
                out.StreamingPng(dir + "/" + kind + ".png", c);
                // The same canvas goes out under two paths. Output::WritePictures finds the equal
                // bytes and stores one file, with the other path as an alias.
                out.StreamingPng(std::string("ResultHandUI/") + kind + "/" + std::to_string(body) + ".png", c);
            });
        }
    }
    for (int shape = 1; shape <= Catalogue::NAIL_SHAPES; ++shape)
        for (bool glow : {false, true})
            out.Queue([&out, shape, glow] {
                Canvas c(NAIL_FRAME_W, NAIL_FRAME_H);
                NailShadow(Draw::NailFrame(c), shape, glow);
                out.StreamingPng(
                    std::string("ResultHand/") + (glow ? "Glow/" : "Normal/") + std::to_string(shape) + ".png", c);
            });
    for (bool glow : {false, true})
        out.Queue([&out, glow] {
            Canvas c(1080, 1920);
            ResultBackground(c, glow);
            // JPEGs are written to disk inside the job, so they take no part in the search for
            // equal pictures.
            out.StreamingJpeg(std::string("ResultHand/BG/") + (glow ? "Glow.jpg" : "Normal.jpg"), c);
        });
}

}  // namespace Artgen
