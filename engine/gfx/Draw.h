#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Math.h"

namespace Engine {

class Texture;

// Low-level drawing shared by the world renderers and the interface. Everything here draws into the
// current target: the window's back buffer, or a RenderTarget while one is bound.
//
// Coordinates: target pixels, origin at the BOTTOM-LEFT corner, y up (the same space as Input and
// Camera::WorldToScreenPoint). Texture coordinates: pixels of the picture as it is stored, origin at
// its TOP-LEFT corner, y down (rows of the image file), so Sprite::rect() can be passed straight in.
//
// A null texture draws a solid colour (the tint). Calls are cheap: they queue geometry that the
// renderer batches; nothing here is valid before Graphics::Open or after Graphics::Close.

enum class BlendMode {
    Alpha,          // ordinary straight-alpha "over"
    Additive,       // light: glows, sparkles
    Multiply,       // darkens by the colour (shadows)
    Premultiplied,  // source colour already multiplied by its alpha (composited layers)
    Opaque,         // copy, alpha included
};

struct DrawOptions {
    // Only pixels inside this rectangle (target pixels, bottom-left origin) are touched.
    std::optional<Rect> clip;
    BlendMode blend = BlendMode::Alpha;
};

// One corner of a triangle list: position in target pixels (bottom-left origin), colour multiplied
// with the texture, uv in 0..1 of the whole texture (top-left origin, v down).
struct DrawVertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

// Nine-slice borders in texture pixels; the corners keep their size, the edges stretch one way and
// the centre both ways.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SliceBorder&) const = default;
};

namespace Draw {

// The picture's `source` rectangle (texture pixels, top-left origin) stretched over `local`
// (any units, y up), and `local` mapped to target pixels by `toTarget`. A flipped copy is a negative
// scale in `toTarget`, or a source rectangle with a negative width or height.
void Quad(const Texture* texture, Rect source, Rect local, const Affine2D& toTarget, Color tint,
          const DrawOptions& options = {});

// The same with the whole texture as the source.
void Quad(const Texture* texture, Rect local, const Affine2D& toTarget, Color tint, const DrawOptions& options = {});

// A solid rectangle in target pixels.
void FillRect(Rect rect, Color color, const DrawOptions& options = {});

// A nine-sliced picture over `local`. `unitsPerPixel` turns the border's texture pixels into local
// units (1 for an interface element at its reference size, 1/pixelsPerUnit for a world sprite).
// Borders larger than `local` shrink in proportion so the corners never overlap.
void Sliced(const Texture* texture, Rect source, SliceBorder border, float unitsPerPixel, Rect local,
            const Affine2D& toTarget, Color tint, const DrawOptions& options = {});

// A triangle list. `indices` may be empty: then every three vertices make one triangle.
// For radial fills, rounded shapes and particles.
void Triangles(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
               const DrawOptions& options = {});

// Size of the current target in pixels (the window, or the bound RenderTarget).
int TargetWidth();
int TargetHeight();

// What reached the GPU since the counters were last reset (frame statistics, benchmarks): batches
// (clears included), changes of texture between consecutive batches, and pixels covered (inside the
// clip and the target; a pixel drawn twice counts twice). Reading them sends the draws held back.
struct DrawCounters {
    int drawCalls = 0;
    int pictureCalls = 0;  // the batches that sampled a texture
    int textureSwitches = 0;
    std::int64_t pixelsFilled = 0;
};
DrawCounters Counters();
void ResetCounters();

// The ways drawing avoids work without changing a pixel; all on unless a benchmark measures one off.
struct Savings {
    // What opaque pictures and fills drawn later hide, and what a picture's transparent parts would
    // leave as it was, is not drawn: the frame's draws are held back and cut to what shows.
    bool skipCovered = true;
    bool opaqueWithoutBlending = true;  // an opaque picture is copied, not blended
    bool pointSampleOneToOne = true;    // a picture drawn 1:1 on whole pixels is not filtered
};
void SetSavings(const Savings& savings);
const Savings& CurrentSavings();

}  // namespace Draw
}  // namespace Engine
