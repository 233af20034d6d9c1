#pragma once
#include <memory>
#include <optional>

#include "engine/base/Math.h"
#include "engine/fx/SpritePixels.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {

class SpriteRenderer;

// A drawing surface: while drawing is enabled, strokes of the primary pointer over the sprite of its
// renderer (by default the sprite renderer on its own object) are painted into that sprite's own
// texture, with round ends and edges half a pixel soft, `markerWidth` texture pixels wide, in
// `markerColor` blended over what is there. Between frames the stroke is joined by a straight
// segment so a fast finger leaves no gaps; leaving the sprite ends the stroke and coming back starts
// a new one.
//
// The canvas keeps the texture's pixels on the CPU and uploads only the rectangle a frame touched.
// Because it writes into the texture itself, every renderer showing the same texture (the same
// cached picture) shows the drawing. The canvas is filled with `clearColor` when it first becomes
// active, and again by Clear.
class FreeDrawCanvas : public Behaviour {
public:
    SpriteRenderer* canvasRenderer() const;
    void SetCanvasRenderer(SpriteRenderer* renderer);

    bool drawingEnabled() const { return drawing; }
    void SetDrawingEnabled(bool value);

    Color markerColor() const { return marker; }
    void SetMarkerColor(Color value) { marker = value; }
    float markerWidth() const { return markerLineWidth; }
    void SetMarkerWidth(float value) { markerLineWidth = value > 0 ? value : 1.0f; }

    Color clearColor() const { return clearTo; }
    void SetClearColor(Color value) { clearTo = value; }
    // Fills the whole canvas with the clearing colour (or the given one) and uploads it.
    void Clear();
    void Clear(Color colour);

    // One stroke piece from a to b in texture pixels (top-left origin, x + 0.5 is a pixel's centre),
    // clipped to the sprite's rectangle; a == b draws a dot.
    void DrawSegment(Vec2 a, Vec2 b);

    // The canvas pixels as drawn (the whole texture), for tests and saving.
    const Image& pixels() const { return image; }
    bool ready() const { return !image.empty(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Prepare();
    void Upload(const SpritePixels::PixelBox& box);
    // Lays the ink over one pixel, `coverage` (0..1) of it covered.
    static void Blend(std::uint8_t* pixel, Rgba8 ink, float coverage);
    bool InsideSprite(Vec2 texturePoint) const;

    Ref<SpriteRenderer> rendererRef;
    std::shared_ptr<Texture> texture;
    Image image;
    bool drawing = false;
    bool cleared = false;
    Color marker = Color::Black();
    float markerLineWidth = 3;
    Color clearTo = Color::White();
    std::optional<Vec2> lastPoint;
};

}  // namespace Engine
