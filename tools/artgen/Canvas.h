#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "tools/artgen/PngEncoder.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Artgen {

using Engine::Color;
using Engine::Vec2;

// A picture being drawn. The default coordinate system is pixels with y down; UseFrame switches to
// world units (y up) so that every layer of the hand is drawn in the same station coordinates.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Maps the point `centre` (world units) to the middle of the picture, `ppu` pixels per unit, y up.
    void UseFrame(double ppu, Vec2 centre);
    // Maps pixel space so that (0,0) is the middle of the picture, y up, 1 unit = 1 pixel.
    void UseCentredPixels() { UseFrame(1.0, {0, 0}); }

    // Paths in the current coordinates.
    void Poly(const std::vector<Vec2>& points);
    void Smooth(const std::vector<Vec2>& points, double tension = 0.5);
    void RoundRect(double x, double y, double w, double h, double r);
    void RoundRectCentred(Vec2 c, double w, double h, double r) { RoundRect(c.x - w / 2, c.y - h / 2, w, h, r); }
    void Circle(Vec2 c, double r);
    void Ellipse(Vec2 c, double rx, double ry);
    void Star(Vec2 c, double rOuter, double rInner, int points, double rotationDeg = 90);
    void Heart(Vec2 c, double size);

    // Painting the current path; widths are in pixels whatever the coordinates.
    void Fill(Color c, bool keepPath = false);
    void FillVertical(Color top, Color bottom, double yTop, double yBottom, bool keepPath = false);
    void FillRadial(Color inner, Color outer, Vec2 c, double r, bool keepPath = false);
    void Stroke(Color c, double widthPx, bool keepPath = false);
    void StrokeDashed(Color c, double widthPx, double dashPx, bool keepPath = false);

    // A blurred silhouette of whatever `path` draws, offset by (dx, dy) pixels, painted in `c`.
    void Shadow(const std::function<void()>& path, Color c, double dxPx, double dyPx, double blurPx);
    // The standard look of a flat object: soft shadow, body, light outline.
    void Object(const std::function<void()>& path, Color body, double outlinePx = 4, double shadowAlpha = 0.18);

    // Text centred on `c` in the current coordinates; size in pixels.
    void Text(const std::string& text, Vec2 c, double sizePx, Color fill, bool bold = true,
              Color outline = Color::Clear(), double outlinePx = 0);

    void Save() const;
    void Restore() const;

    // The picture with straight alpha, as PNG stores it.
    RgbaPicture Straight() const;
    // The picture as the smallest exact PNG (see EncodePng); empty when encoding fails.
    std::vector<std::uint8_t> PngBytes() const;
    bool SavePng(const std::filesystem::path& file) const;
    bool SaveJpeg(const std::filesystem::path& file, int quality) const;

    // Downscaled copy (premultiplied ARGB32 rows) no wider or taller than maxSide.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;
    };
    Pixels Thumbnail(int maxSide) const;

    cairo_surface_t* Surface() const { return surface; }

private:
    int width, height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float t);
Color Darker(Color c, float t);
Color WithAlpha(Color c, float a);
Color Hex(uint32_t rgb, float a = 1);

}  // namespace Artgen
