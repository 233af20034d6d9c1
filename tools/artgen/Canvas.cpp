/*
 * Draws vector shapes with cairo into one ARGB32 picture and hands the result out as PNG, JPEG or
 * a reduced copy. The shape methods only append outlines to the current path of the shared context
 * `cr`; a painting method then colours that path and clears it unless asked to keep it. A caller
 * therefore sets the coordinates, builds a path and paints, in that order. Line widths, shadow
 * offsets and text sizes stay in pixels because they are converted, or applied in device space, at
 * the moment of painting.
 */
#include "tools/artgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Artgen {

namespace {

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Sends a horizontal pixel vector through the inverse matrix and takes its length, so a flipped y
// axis makes no difference. At 100 pixels per unit, 4 px becomes 0.04. Only one direction is
// measured, which is enough while both axes share one scale, as UseFrame sets them.
double PixelsToUser(cairo_t* cr, double px) {
    double dx = px, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::sqrt(dx * dx + dy * dy);
}

// Three box passes approximate a Gaussian; done in place on an A8 surface, one row or column at a time.
void BoxBlurA8(unsigned char* data, int w, int h, int stride, int radius) {
    if (radius < 1) return;
    std::vector<unsigned char> line(static_cast<size_t>(std::max(w, h)));
    // `at` turns (line, position) into a pixel address, so the same sliding sum serves rows and
    // columns.
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            int sum = 0;
            // Positions past an end repeat the edge pixel, so the window holds 2 * radius + 1
            // samples everywhere. With radius 1 and a line of 0, 90, 255 the sum starts at 0 + 0 +
            // 90 and gives 30; the next step adds 255, drops a 0 and gives 115.
            for (int k = -radius; k <= radius; ++k) sum += *at(i, std::clamp(k, 0, length - 1));
            for (int j = 0; j < length; ++j) {
                line[j] = static_cast<unsigned char>(sum / (2 * radius + 1));
                sum += *at(i, std::min(j + radius + 1, length - 1));
                sum -= *at(i, std::max(j - radius, 0));
            }
            // Results are copied back only once the line is done, because the sliding sum still
            // has to subtract the unblurred pixels behind it.
            for (int j = 0; j < length; ++j) *at(i, j) = line[j];
        }
    };
    for (int p = 0; p < 3; ++p) {
        pass(h, w, [&](int row, int col) { return data + row * stride + col; });
        pass(w, h, [&](int col, int row) { return data + row * stride + col; });
    }
}

}  // namespace

Canvas::Canvas(int w, int h) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Drops the canvas's one reference to each object. Copying is deleted in the header because two
// canvases would otherwise release the same pair twice.
Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Cairo applies the last transform to a point first: subtract the centre, scale with y flipped,
// then move to the middle of the picture. On a 320 x 380 canvas with ppu 1 and centre (0, 0), the
// point (40, 140) lands on pixel (200, 50).
void Canvas::UseFrame(double ppu, Vec2 centre) {
    // Starting from identity makes each call replace the previous frame instead of stacking on it.
    cairo_identity_matrix(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, ppu, -ppu);
    cairo_translate(cr, -centre.x, -centre.y);
}

void Canvas::Poly(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

// Builds a closed curve through all the points, one cubic per edge, with handles parallel to the
// line between the neighbours on either side. Tension 0 gives straight edges, and 0.5 makes each
// handle a sixth of that neighbour distance, as in a Catmull-Rom spline. Fewer than three points
// fall back to Poly.
void Canvas::Smooth(const std::vector<Vec2>& p, double tension) {
    const size_t n = p.size();
    if (n < 3) {
        Poly(p);
        return;
    }
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // The modulo wraps the neighbours round the closed outline. Adding n before subtracting 1
        // keeps the unsigned index from underflowing at i = 0.
        Vec2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        const float t = static_cast<float>(tension) / 3.0f;
        Vec2 c1 = p1 + (p2 - p0) * t;
        Vec2 c2 = p2 - (p3 - p1) * t;
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void Canvas::RoundRect(double x, double y, double w, double h, double r) {
    // The radius may not exceed half of either side, or opposite corners would overlap. A 230 x 56
    // box asked for radius 40 gets 28.
    r = std::min({r, std::abs(w) / 2, std::abs(h) / 2});
    // Without a new subpath, cairo_arc would draw a line from the last point of an earlier shape
    // to the first corner. Between the four arcs that same joining line is wanted: it forms the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Canvas::Circle(Vec2 c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Draws a unit circle under a stretched matrix. Restoring the matrix does not touch the path, so a
// later stroke keeps an even width instead of being stretched too. Both radii must be non-zero,
// since a zero scale is an invalid matrix that puts the context into an error state.
void Canvas::Ellipse(Vec2 c, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Alternates outer and inner vertices at equal angles, starting with an outer one at rotationDeg.
// Four points give eight vertices 45 degrees apart; the low tension softens the corners only
// slightly.
void Canvas::Star(Vec2 c, double ro, double ri, int points, double rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = rotationDeg * M_PI / 180 + i * M_PI / points;
        double r = (i % 2 == 0) ? ro : ri;
        pts.push_back({static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y + r * std::sin(a))});
    }
    Smooth(pts, 0.12);
}

void Canvas::Heart(Vec2 c, double s) {
    // Drawn in y-up or y-down alike: the sign of the current y scale picks which way is up.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double yy = m.yy < 0 ? -1 : 1;
    // The outline is written y down in multiples of `s`, with the notch at -0.35 and the tip at
    // 0.62. In a y-up frame yy is -1, so with s = 100 the tip has y = c.y - 62, which is still
    // below the centre.
    auto P = [&](double x, double y) {
        return Vec2(static_cast<float>(c.x + x * s), static_cast<float>(c.y + yy * y * s));
    };
    Vec2 a = P(0, -0.35);
    cairo_move_to(cr, a.x, a.y);
    Vec2 b1 = P(-0.1, -0.62), b2 = P(-0.62, -0.62), b = P(-0.58, -0.15);
    cairo_curve_to(cr, b1.x, b1.y, b2.x, b2.y, b.x, b.y);
    Vec2 d1 = P(-0.55, 0.2), d2 = P(-0.25, 0.45), d = P(0, 0.62);
    cairo_curve_to(cr, d1.x, d1.y, d2.x, d2.y, d.x, d.y);
    Vec2 e1 = P(0.25, 0.45), e2 = P(0.55, 0.2), e = P(0.58, -0.15);
    cairo_curve_to(cr, e1.x, e1.y, e2.x, e2.y, e.x, e.y);
    Vec2 f1 = P(0.62, -0.62), f2 = P(0.1, -0.62);
    cairo_curve_to(cr, f1.x, f1.y, f2.x, f2.y, a.x, a.y);
    cairo_close_path(cr);
}

void Canvas::Fill(Color c, bool keep) {
    SetColor(cr, c);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

// yTop and yBottom are in the coordinates current at the call. Beyond them the end colours simply
// continue.
void Canvas::FillVertical(Color top, Color bottom, double yTop, double yBottom, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, yTop, 0, yBottom);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

// Past radius r the outer colour continues, so an outer colour with zero alpha fades the fill out
// completely.
void Canvas::FillRadial(Color inner, Color outer, Vec2 c, double r, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Canvas::Stroke(Color c, double widthPx, bool keep) {
    SetColor(cr, c);
    cairo_set_line_width(cr, PixelsToUser(cr, widthPx));
    keep ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

// Gaps are 0.8 of the dash: 10 px dashes stand 8 px apart. The round caps set in the constructor
// reach into each gap by half the line width at both ends.
void Canvas::StrokeDashed(Color c, double widthPx, double dashPx, bool keep) {
    double d[2] = {PixelsToUser(cr, dashPx), PixelsToUser(cr, dashPx * 0.8)};
    cairo_set_dash(cr, d, 2, 0);
    Stroke(c, widthPx, keep);
    // The dash pattern stays in the context, so it is cleared or later plain strokes would be
    // dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Fills the silhouette into a separate alpha mask, blurs that mask, then paints the colour through
// it.
void Canvas::Shadow(const std::function<void()>& path, Color c, double dxPx, double dyPx, double blurPx) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t mat;
    cairo_get_matrix(cr, &mat);
    // The offset is set before the canvas matrix is multiplied in, so it acts on device pixels:
    // positive dyPx moves the shadow down even in a y-up frame.
    cairo_translate(m, dxPx, dyPx);
    cairo_transform(m, &mat);
    cairo_t* keep = cr;
    // The Canvas shape methods write to the member `cr`, so it points at the mask while the
    // callback runs and is put back before anything is painted on the picture.
    cr = m;
    cairo_new_path(cr);
    path();
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    double x0, y0, x1, y1;
    // The extents must be read before cairo_fill, which clears the path. A y-up frame swaps which
    // corner is higher in pixels, hence the min and max below.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_fill(cr);
    cr = keep;
    cairo_destroy(m);
    cairo_surface_flush(mask);
    // Blur only the box the silhouette covers, grown by the blur's reach.
    const int radius = static_cast<int>(std::lround(blurPx / 2));
    // Each of the three passes spreads by one radius, and 2 px are spare. A blur of 20 px gives
    // radius 10 and reach 32.
    const int reach = 3 * radius + 2;
    const int bx0 = std::clamp(static_cast<int>(std::floor(std::min(x0, x1))) - reach, 0, width);
    const int by0 = std::clamp(static_cast<int>(std::floor(std::min(y0, y1))) - reach, 0, height);
    const int bx1 = std::clamp(static_cast<int>(std::ceil(std::max(x0, x1))) + reach, 0, width);
    const int by1 = std::clamp(static_cast<int>(std::ceil(std::max(y0, y1))) + reach, 0, height);
    const int stride = cairo_image_surface_get_stride(mask);
    // A silhouette outside the picture can clamp to an empty box, which leaves nothing to blur.
    if (bx1 > bx0 && by1 > by0)
        BoxBlurA8(cairo_image_surface_get_data(mask) + by0 * stride + bx0, bx1 - bx0, by1 - by0, stride, radius);
    // Cairo must be told that the pixels were changed behind its back, just as the flush above was
    // needed before touching them.
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask already matches the picture pixel for pixel, so it is painted without the current
    // frame.
    cairo_identity_matrix(cr);
    SetColor(cr, c);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

// Runs `path` once for the shadow, if there is one, and again for the body, so the callback must
// give the same outline each time. The shadow grows with the outline: 4 px gives an offset of 8
// and a blur of 16.
void Canvas::Object(const std::function<void()>& path, Color body, double outlinePx, double shadowAlpha) {
    if (shadowAlpha > 0)
        Shadow(path, Color(0.35f, 0.22f, 0.3f, static_cast<float>(shadowAlpha)), 0, outlinePx * 1.5 + 2,
               outlinePx * 3 + 4);
    cairo_new_path(cr);
    path();
    Fill(body, true);
    if (outlinePx > 0) Stroke(WithAlpha(Darker(body, 0.28f), 0.85f), outlinePx);
    // With no outline, the path kept by Fill is still there and would join the next shape.
    cairo_new_path(cr);
}

// Converts the centre to pixels and then drops the matrix, so the glyphs keep their pixel size and
// are not mirrored in a y-up frame.
void Canvas::Text(const std::string& text, Vec2 c, double sizePx, Color fill, bool bold, Color outline,
                  double outlinePx) {
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double ux = c.x, uy = c.y;
    cairo_user_to_device(cr, &ux, &uy);
    cairo_identity_matrix(cr);
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, sizePx);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box rather than the pen advance. With centre 100, width 60 and bearing 4,
    // the pen starts at 66 and the ink runs from 70 to 130.
    cairo_move_to(cr, ux - ext.width / 2 - ext.x_bearing, uy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlinePx > 0) {
        SetColor(cr, outline);
        // The stroke straddles the glyph edge and the fill then covers its inner half, so double
        // the width leaves outlinePx showing outside.
        cairo_set_line_width(cr, outlinePx * 2);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Saves the matrix, clip, source and line settings, but not the path. Each Save needs a matching
// Restore.
void Canvas::Save() const { cairo_save(cr); }
void Canvas::Restore() const { cairo_restore(cr); }

// Undoes the premultiplied alpha with rounding: alpha 128 and a stored channel of 64 give (64 *
// 255 + 64) / 128 = 128.
RgbaPicture Canvas::Straight() const {
    cairo_surface_flush(surface);
    RgbaPicture out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + y * stride);
        unsigned char* row = &out.rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const uint32_t p = src[x];
            const unsigned a = p >> 24;
            // This also keeps the divisions below from dividing by zero.
            if (a == 0) continue;  // clear stays (0, 0, 0, 0)
            unsigned char* d = row + static_cast<size_t>(x) * 4;
            // Cairo keeps premultiplied colour; PNG wants it straight.
            d[0] = static_cast<unsigned char>((((p >> 16) & 0xFF) * 255 + a / 2) / a);
            d[1] = static_cast<unsigned char>((((p >> 8) & 0xFF) * 255 + a / 2) / a);
            d[2] = static_cast<unsigned char>(((p & 0xFF) * 255 + a / 2) / a);
            d[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

std::vector<std::uint8_t> Canvas::PngBytes() const { return EncodePng(Straight()); }

bool Canvas::SavePng(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = PngBytes();
    // Stopping before fopen leaves an existing file untouched when encoding fails.
    if (bytes.empty()) return false;
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a short write; its
    // result counts because buffered data may only reach the disk there.
    return std::fclose(f) == 0 && written;
}

bool Canvas::SaveJpeg(const std::filesystem::path& file, int quality) const {
    cairo_surface_flush(surface);
    // This surface borrows cairo's pixels without copying them, so freeing it later leaves the
    // canvas intact.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), width, height, 32,
                                           cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SaveJPG(s, file.string().c_str(), quality) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Shrinks so the longer side fits and never enlarges. A 320 x 380 picture with maxSide 100 becomes
// 84 x 100.
Canvas::Pixels Canvas::Thumbnail(int maxSide) const {
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(width, height));
    Pixels out;
    out.width = std::max(1, static_cast<int>(std::lround(width * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(height * scale)));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    cairo_t* c = cairo_create(small);
    // The scales come from the rounded sizes, so the picture fills the copy exactly to its edges.
    cairo_scale(c, static_cast<double>(out.width) / width, static_cast<double>(out.height) / height);
    cairo_set_source_surface(c, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(small);
    const unsigned char* data = cairo_image_surface_get_data(small);
    const int stride = cairo_image_surface_get_stride(small);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + y * stride), out.width, out.argb.begin() + y * out.width);
    cairo_surface_destroy(small);
    return out;
}

// t = 0 gives a and t = 1 gives b; t is not clamped.
Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }
// Moves each channel the fraction t of the way to white and keeps alpha: 0.5 with t = 0.4 becomes
// 0.7.
Color Lighter(Color c, float t) { return Color(c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a); }
Color Darker(Color c, float t) { return Color(c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a); }
Color WithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }
Color Hex(uint32_t rgb, float a) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

}  // namespace Artgen
