// Skeletal figures: the customer on the home screen (a skin per customer, animations "In" and "Out")
// and the powder and stencil brushes (skins "Normal_"+n and "Glow_"+n, states "Paint" and "Stop").
// The JSON format is described in docs/content-formats.md.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Palette.h"

namespace Artgen {

using nlohmann::json;

namespace {

// nlohmann::json turns a braced list of pairs that each begin with a string into an object, so
// Key(0.2, 10) is one keyframe with time 0.2 and value 10. The rotate tracks use this form.
json Key(double t, double v) { return {{"time", t}, {"value", v}}; }
// Keyframe for tracks with two components: pixels in a translate track, factors in a scale track,
// where 1 is the resting size.
json Key2(double t, double x, double y) { return {{"time", t}, {"x", x}, {"y", y}}; }
json Bone(const char* name, const char* parent, double x, double y) {
    // A null parent marks the root and has to become a JSON null here, because building a JSON
    // string from a null pointer is undefined.
    return {{"name", name},  {"parent", parent ? json(parent) : json(nullptr)},
            {"x", x},        {"y", y},
            {"rotation", 0}, {"scaleX", 1},
            {"scaleY", 1}};
}
// The image is the same path that AddFigures passes to ResourcePng, so the two spellings must
// change together. x and y place the picture's centre relative to the bone of its slot, in pixels.
json Attachment(const std::string& image, double x, double y, int w, int h, Color c = Color(1, 1, 1, 1)) {
    // Rounding to three decimals keeps float noise out of the JSON: 0.98f widened to double would
    // be written as 0.9800000190734863, and this makes it 0.98.
    auto r = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    return {{"image", image},
            {"x", x},
            {"y", y},
            {"rotation", 0},
            {"width", w},
            {"height", h},
            {"color", json::array({r(c.r), r(c.g), r(c.b), r(c.a)})}};
}

// ----- The customer -----

struct Look {
    uint32_t hair;
    int style;  // 0 bob, 1 long, 2 bun, 3 ponytail, 4 curls
    uint32_t dress;
};
// The clothes come from Palette.h, where they are kept apart from every colour of the parlour.
constexpr auto HAIR = Catalogue::Rows<std::pair<uint32_t, int>, Catalogue::CUSTOMERS>({
    {0x6B4A3A, 0},
    {0xF2C66D, 1},
    {0x3A2E3F, 2},
    {0xB5553C, 3},
    {0x8C5E3C, 4},
    {0x2B2233, 1},
    {0xE8A0B8, 0},
    {0x5A3A2A, 2},
    {0xD9B38C, 3},
    {0x2B2233, 1},
    {0xF2D38A, 4},
    {0x7A4A8C, 2},
});
// Ids start at 1 and are not checked: 0 would wrap to a huge index. HAIR and CLOTHES are read at
// the same position, so both need a row for every customer.
Look LookOf(int id) {
    const auto& [hair, style] = HAIR[static_cast<std::size_t>(id - 1)];
    return {hair, style, Palette::CLOTHES[static_cast<std::size_t>(id - 1)]};
}

// Deals the bodies out in turn, counting from 1: ids 1 to BODIES get their own number, and id
// BODIES + 1 starts again at body 1.
int BodyOfCustomer(int id) { return (id - 1) % Catalogue::BODIES + 1; }
// Picks the tail of the customer table; with the twelve rows of HAIR these are customers 10, 11
// and 12.
bool IsVip(int id) { return id >= 10; }

// These sizes serve both the canvases in AddFigures and the attachments in CustomerSkeleton. The
// centre offsets noted beside them are typed again as plain numbers in CustomerSkeleton, so moving
// a drawing within its picture means changing the number there too.
constexpr int HEAD_W = 360, HEAD_H = 420;  // centre 180 px above the neck
constexpr int BODY_W = 420, BODY_H = 520;  // centre 230 px below the neck
constexpr int ARM_W = 120, ARM_H = 320;    // centre 130 px below the shoulder
constexpr int HAIR_W = 420, HAIR_H = 560;  // behind the body, centre 120 px above the neck

// Styles 0 and 2 have no hair behind the body and draw nothing. Their picture is still written,
// because every customer's skin names a HairBack image.
void HairBack(Canvas& c, const Look& l) {
    c.UseCentredPixels();
    const Color hair = Hex(l.hair);
    switch (l.style) {
        case 1: c.Object([&] { c.RoundRectCentred({0, -40}, 330, 480, 150); }, hair, 5, 0.1); break;
        case 3: c.Object([&] { c.Ellipse({150, 20}, 60, 150); }, hair, 5, 0.1); break;
        case 4:
            for (int k = 0; k < 9; ++k)
                c.Object(
                    [&] {
                        // The centres run from x = -140 to 140 in steps of 35, and the sine of k
                        // in radians makes their heights uneven but repeatable: k = 2 gives x =
                        // -70 and y of about -24.
                        c.Circle({static_cast<float>(-140 + k * 35), static_cast<float>(-60 + 40 * std::sin(k))}, 60);
                    },
                    hair, 4, 0);
            break;
        default: break;
    }
}

// Painted from back to front: neck, face and ears, features, then the hair that covers the brow,
// and the crown last so that it lies over a bun as well. The neck reaches down to y = -190, which
// is 10 px below the head bone, since the picture's centre sits 180 px above it.
void Head(Canvas& c, const Look& l, Color skin, bool vip) {
    c.UseCentredPixels();
    const Color hair = Hex(l.hair);
    c.Object([&] { c.RoundRectCentred({0, -150}, 70, 80, 30); }, Darker(skin, 0.05f), 4, 0);
    c.Object([&] { c.Ellipse({0, 0}, 118, 135); }, skin, 5, 0.12);
    c.Object([&] { c.Ellipse({-118, 0}, 18, 28); }, skin, 4, 0);
    c.Object([&] { c.Ellipse({118, 0}, 18, 28); }, skin, 4, 0);
    // Face: closed happy eyes, blush, small smile.
    cairo_t* cr = c.Cr();
    for (int s : {-1, 1}) {
        // Drops any path left over; otherwise cairo_arc would first draw a line from the old
        // current point to the start of the eye.
        cairo_new_path(cr);
        cairo_arc(cr, s * 45, -5, 18, 0.2, M_PI - 0.2);
        c.Stroke(Catalogue::INK, 6);
        c.Ellipse({static_cast<float>(s * 70), -40}, 24, 14);
        c.Fill(Color(0.98f, 0.55f, 0.62f, 0.45f));
    }
    cairo_new_path(cr);
    // y points up here, so the decreasing sweep from -0.5 to about -2.64 passes through the bottom
    // of the circle and gives a smile. A plain cairo_arc between these angles would go the long
    // way round over the top.
    cairo_arc_negative(cr, 0, -45, 22, -0.5, -M_PI + 0.5);
    c.Stroke(Hex(0xC4506E), 5);
    // Fringe and style on top.
    c.Object(
        [&] {
            cairo_new_sub_path(cr);
            // The cap of hair goes over the top from right to left, then two curves bring the
            // fringe back across the brow. The last one ends at (127, 16), next to the arc's start
            // at about (127.8, 16.4), so closing the path leaves no visible step.
            cairo_arc(cr, 0, 10, 128, 0.05, M_PI - 0.05);
            cairo_curve_to(cr, -100, 60, -40, 90, 10, 50);
            cairo_curve_to(cr, 50, 90, 110, 70, 127, 16);
            cairo_close_path(cr);
        },
        hair, 5, 0);
    if (l.style == 2) c.Object([&] { c.Circle({0, 165}, 60); }, hair, 5, 0.1);
    if (l.style == 0) {
        // The side locks share their x with the ears and cover them: a lock spans 93 to 143, an
        // ear 100 to 136.
        c.Object([&] { c.RoundRectCentred({-118, -10}, 50, 150, 24); }, hair, 5, 0);
        c.Object([&] { c.RoundRectCentred({118, -10}, 50, 150, 24); }, hair, 5, 0);
    }
    c.Object([&] { c.Heart({80, 105}, 44); }, Catalogue::PINK, 3, 0);
    if (vip) {
        // The VIP mark: a small golden crown.
        c.Object(
            [&] {
                c.Poly({{-70, 125}, {70, 125}, {82, 195}, {40, 160}, {0, 205}, {-40, 160}, {-82, 195}});
            },
            Catalogue::GOLD, 5, 0.15);
        for (int k = -1; k <= 1; ++k) {
            c.Circle({static_cast<float>(k * 40), 140}, 9);
            // Only the middle jewel, k = 0, is SKY; -1 counts as true just as 1 does, so both
            // outer ones are ROSE.
            c.Fill(k ? Catalogue::ROSE : Catalogue::SKY);
        }
    }
}

// The neckline lies at about y = 230, which is where the body bone ends up, because
// CustomerSkeleton hangs the picture's centre 230 px below that bone. Skin, belt and sash are laid
// over the dress in that order.
void Body(Canvas& c, const Look& l, Color skin, bool vip) {
    c.UseCentredPixels();
    const Color dress = Hex(l.dress);
    cairo_t* cr = c.Cr();
    c.Object(
        [&] {
            cairo_move_to(cr, -120, 230);
            cairo_curve_to(cr, -180, 200, -190, -100, -200, -250);
            cairo_line_to(cr, 200, -250);
            cairo_curve_to(cr, 190, -100, 180, 200, 120, 230);
            cairo_close_path(cr);
        },
        dress, 5, 0.15);
    c.Object([&] { c.Ellipse({0, 228}, 60, 26); }, skin, 4, 0);
    c.RoundRectCentred({0, -40}, 330, 26, 12);
    c.Fill(WithAlpha(Lighter(dress, 0.45f), 0.9f));
    // The seed depends on the hair style alone, so a customer's dots come out the same on every
    // run, and customers with the same style share one arrangement in their own colours.
    Draw::Speckle(c, {-160, -240}, {160, 180}, 26, 6, WithAlpha(Lighter(dress, 0.6f), 0.8f), l.style + 7);
    if (vip) {
        // A golden sash across the dress, the second half of the VIP mark.
        cairo_new_path(cr);
        cairo_move_to(cr, -130, 200);
        cairo_line_to(cr, 160, -200);
        c.Stroke(Catalogue::GOLD, 34);
        c.Star({20, 10}, 34, 14, 5);
        c.Fill(Hex(0xFFFFFF), true);
        c.Stroke(Catalogue::GOLD, 3);
    }
}

// One picture serves both arms, which works because it is symmetric about x = 0. The sleeve's
// upper end at y = 135 lies just above the shoulder joint at 130, the point the arm turns about;
// the hand is drawn last, over the sleeve's lower end.
void Arm(Canvas& c, const Look& l, Color skin) {
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 20}, 80, 230, 40); }, Hex(l.dress), 5, 0.1);
    c.Object([&] { c.Circle({0, -110}, 42); }, skin, 4, 0);
}

// Builds one skeleton for all customers: bones, slots and animations are shared, and each skin
// only swaps the pictures. Every skin must therefore fill the same five slot names.
json CustomerSkeleton() {
    json skins = json::object();
    for (int id = 1; id <= Catalogue::CUSTOMERS; ++id) {
        const std::string dir = "Skeletons/Customer/" + std::to_string(id) + "/";
        skins["Customer_" + std::to_string(id)] = {{"hairBack", Attachment(dir + "HairBack", 0, 120, HAIR_W, HAIR_H)},
                                                   {"armL", Attachment(dir + "Arm", 0, -130, ARM_W, ARM_H)},
                                                   {"armR", Attachment(dir + "Arm", 0, -130, ARM_W, ARM_H)},
                                                   {"body", Attachment(dir + "Body", 0, -230, BODY_W, BODY_H)},
                                                   {"head", Attachment(dir + "Head", 0, 180, HEAD_W, HEAD_H)}};
    }
    // Head and arms hang from the body, so they follow its breathing in Idle as well as the root's
    // slide. Positions are offsets from the parent bone in pixels.
    json bones = json::array({Bone("root", nullptr, 0, 0), Bone("body", "root", 0, 0), Bone("head", "body", 0, 30),
                              Bone("armL", "body", -150, -20), Bone("armR", "body", 150, -20)});
    json slots = json::array();
    int order = 0;
    // Listed from the back to the front, since order counts up from 0: the hair behind comes first
    // and the head last. hairBack uses the head bone so that it tilts with the face. The first
    // entry is spelled std::pair to fix the element type for the braced ones after it.
    for (auto [slot, bone] :
         {std::pair{"hairBack", "head"}, {"armL", "armL"}, {"armR", "armR"}, {"body", "body"}, {"head", "head"}})
        slots.push_back({{"name", slot}, {"bone", bone}, {"attachment", slot}, {"order", order++}});
    // The figure slides in from 900 px to the right, overshoots to -30 at 0.55 s and settles at
    // 0.7 s. The arm starts to rise at 0.6 s, waves between 140 and 120 degrees and ends raised.
    json in = {
        {"duration", 0.9},
        {"loop", false},
        {"bones",
         {{"root", {{"translate", json::array({Key2(0, 900, 0), Key2(0.55, -30, 0), Key2(0.7, 0, 0)})}}},
          {"armR", {{"rotate", json::array({Key(0, 0), Key(0.6, 0), Key(0.7, 140), Key(0.8, 120), Key(0.9, 140)})}}},
          {"head", {{"rotate", json::array({Key(0, -6), Key(0.55, 4), Key(0.9, 0)})}}}}}};
    // Leaving goes on to the left, with the other arm waving. Its angles are negative because it
    // hangs on the opposite side of the body.
    json out = {{"duration", 0.9},
                {"loop", false},
                {"bones",
                 {{"root", {{"translate", json::array({Key2(0, 0, 0), Key2(0.9, -900, 0)})}}},
                  {"armL", {{"rotate", json::array({Key(0, 0), Key(0.2, -150), Key(0.45, -130), Key(0.9, -150)})}}}}}};
    // The first and last keys of each track are equal, so the loop restarts without a jump.
    json idle = {{"duration", 2.4},
                 {"loop", true},
                 {"bones",
                  {{"body", {{"scale", json::array({Key2(0, 1, 1), Key2(1.2, 1.01, 1.02), Key2(2.4, 1, 1)})}}},
                   {"head", {{"rotate", json::array({Key(0, -2), Key(1.2, 2), Key(2.4, -2)})}}}}}};
    return {{"name", "Customer"}, {"pixelsPerUnit", 100}, {"bones", bones},
            {"slots", slots},     {"skins", skins},       {"animations", {{"In", in}, {"Out", out}, {"Idle", idle}}}};
}

// ----- The brushes -----

// Powder brush: the tip of the bristles is the figure's origin, the handle runs up and to the right.
void PowderHandle(Canvas& c) {
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 15}, 44, 290, 22); }, Catalogue::PINK, 4, 0.2);
    // Drawn after the handle so that it covers the handle's rounded lower end.
    c.Object([&] { c.RoundRectCentred({0, -130}, 64, 70, 12); }, Hex(0xE8E4EE), 4, 0);
    c.RoundRectCentred({-10, 30}, 10, 220, 5);
    c.Fill(Color(1, 1, 1, 0.5f));
}

// Drawn in white and grey because BrushSkeleton gives each skin its own colour for this one
// picture. The lowest point is y = -70 and the picture is placed at 70, which puts the bristles'
// tip on the figure's origin.
void Bristles(Canvas& c, bool glitter) {
    c.UseCentredPixels();
    cairo_t* cr = c.Cr();
    c.Object(
        [&] {
            cairo_move_to(cr, -34, 60);
            cairo_curve_to(cr, -70, 10, -60, -60, 0, -70);
            cairo_curve_to(cr, 60, -60, 70, 10, 34, 60);
            cairo_close_path(cr);
        },
        Hex(0xFFFFFF), 4, 0.15);
    for (int k = -3; k <= 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, k * 8, 55);
        // The hairs fan out downwards: for k = 3 the line runs from x = 24 at the top to x = 36 at
        // the bottom.
        cairo_line_to(cr, k * 12, -55);
        c.Stroke(Color(0.85f, 0.85f, 0.85f, 0.8f), 2.5);
    }
    if (glitter) Draw::Speckle(c, {-45, -60}, {45, 40}, 40, 2.4, Color(1, 1, 1, 1), 5);
}

void PolishHandle(Canvas& c) {
    c.UseCentredPixels();
    c.Object([&] { c.RoundRectCentred({0, 70}, 70, 170, 20); }, Catalogue::INK, 4, 0.2);
    c.Object([&] { c.RoundRectCentred({0, -70}, 14, 130, 6); }, Hex(0xE8E4EE), 3, 0);
}

// Works like Bristles: a white shape coloured by the skin, whose lowest point at y = -42 meets the
// origin through the placement at 42.
void PolishTip(Canvas& c) {
    c.UseCentredPixels();
    cairo_t* cr = c.Cr();
    c.Object(
        [&] {
            cairo_move_to(cr, -18, 40);
            cairo_line_to(cr, 18, 40);
            cairo_curve_to(cr, 22, 0, 12, -35, 0, -42);
            cairo_curve_to(cr, -12, -35, -22, 0, -18, 40);
            cairo_close_path(cr);
        },
        Hex(0xFFFFFF), 3, 0.1);
}

// Shared by both brushes. tint is called with ids 1 to normalCount, and the image sizes must equal
// those of the canvases drawn in AddFigures.
json BrushSkeleton(const std::string& name, bool glowSkins, int normalCount, Color (*tint)(int),
                   const std::string& tipImage, int tipW, int tipH, double tipY, const std::string& handleImage,
                   int handleW, int handleH, double handleY) {
    json skins = json::object();
    // The handle is listed only in this skin; the coloured skins below hold just a tip, so they
    // rely on the default one for the rest.
    skins["default"] = {{"handle", Attachment(handleImage, 0, handleY, handleW, handleH)},
                        {"tip", Attachment(tipImage, 0, tipY, tipW, tipH)}};
    for (int id = 1; id <= normalCount; ++id)
        skins["Normal_" + std::to_string(id)] = {{"tip", Attachment(tipImage, 0, tipY, tipW, tipH, tint(id))}};
    // These skins use a second picture named after the tip with "Glitter" added. It has to exist
    // when glowSkins is true; the stencil brush passes false and has none.
    if (glowSkins)
        for (int id = 1; id <= Catalogue::GLOW_POWDERS; ++id)
            skins["Glow_" + std::to_string(id)] = {
                {"tip", Attachment(tipImage + "Glitter", 0, tipY, tipW, tipH, Catalogue::GlowPowder(id))}};
    json bones = json::array({Bone("root", nullptr, 0, 0), Bone("brush", "root", 0, 0)});
    json slots = json::array({{{"name", "handle"}, {"bone", "brush"}, {"attachment", "handle"}, {"order", 0}},
                              {{"name", "tip"}, {"bone", "brush"}, {"attachment", "tip"}, {"order", 1}}});
    // The stroke is a rocking of 10 degrees and 6 px to either side. It ends on the pose it began
    // with, so it loops smoothly.
    json paint = {{"duration", 0.4},
                  {"loop", true},
                  {"bones",
                   {{"brush",
                     {{"rotate", json::array({Key(0, -10), Key(0.2, 10), Key(0.4, -10)})},
                      {"translate", json::array({Key2(0, -6, 0), Key2(0.2, 6, 4), Key2(0.4, -6, 0)})}}}}}};
    // Keys the same two tracks that Paint moves, all at zero, so the brush rests in its unturned
    // pose.
    json stop = {{"duration", 0.25},
                 {"loop", false},
                 {"bones",
                  {{"brush",
                    {{"rotate", json::array({Key(0, 0), Key(0.25, 0)})},
                     {"translate", json::array({Key2(0, 0, 0), Key2(0.25, 0, 0)})}}}}}};
    return {{"name", name},
            {"pixelsPerUnit", 100},
            {"bones", bones},
            {"slots", slots},
            {"skins", skins},
            {"animations", {{"Paint", paint}, {"Stop", stop}}},
            {"states", {{"Paint", "Paint"}, {"Stop", "Stop"}}},
            {"defaultState", "Stop"}};
}

}  // namespace

void AddFigures(Output& out) {
    for (int id = 1; id <= Catalogue::CUSTOMERS; ++id)
        out.Queue([&out, id] {
            const Look l = LookOf(id);
            // The skin tone comes from the body number, so customers who share a body also share
            // the tone.
            const Color skin = Catalogue::Skin(BodyOfCustomer(id));
            const std::string dir = "Skeletons/Customer/" + std::to_string(id) + "/";
            Canvas head(HEAD_W, HEAD_H), body(BODY_W, BODY_H), arm(ARM_W, ARM_H), hair(HAIR_W, HAIR_H);
            Head(head, l, skin, IsVip(id));
            Body(body, l, skin, IsVip(id));
            Arm(arm, l, skin);
            HairBack(hair, l);
            out.ResourcePng(dir + "Head", head);
            out.ResourcePng(dir + "Body", body);
            out.ResourcePng(dir + "Arm", arm);
            out.ResourcePng(dir + "HairBack", hair);
        });
    out.Queue([&out] {
        out.ResourceJson("Skeletons/Customer", CustomerSkeleton().dump(1));
        // These sizes are repeated as plain numbers in the BrushSkeleton calls below; a change
        // here has to be made there too.
        Canvas handle(80, 340), tip(160, 160), glitter(160, 160), polishHandle(90, 320), polishTip(60, 100);
        PowderHandle(handle);
        Bristles(tip, false);
        Bristles(glitter, true);
        PolishHandle(polishHandle);
        PolishTip(polishTip);
        out.ResourcePng("Skeletons/PowderBrush/Handle", handle);
        out.ResourcePng("Skeletons/PowderBrush/Tip", tip);
        out.ResourcePng("Skeletons/PowderBrush/TipGlitter", glitter);
        out.ResourcePng("Skeletons/StencilBrush/Handle", polishHandle);
        out.ResourcePng("Skeletons/StencilBrush/Tip", polishTip);
        out.ResourceJson(
            "Skeletons/PowderBrush",
            BrushSkeleton("PowderBrush", true, Catalogue::NORMAL_POWDERS, &Catalogue::NormalPowder,
                          "Skeletons/PowderBrush/Tip", 160, 160, 70, "Skeletons/PowderBrush/Handle", 80, 340, 300)
                .dump(1));
        out.ResourceJson(
            "Skeletons/StencilBrush",
            BrushSkeleton("StencilBrush", false, Catalogue::STENCIL_COLORS, &Catalogue::StencilColor,
                          "Skeletons/StencilBrush/Tip", 60, 100, 42, "Skeletons/StencilBrush/Handle", 90, 320, 230)
                .dump(1));
    });
}

}  // namespace Artgen
