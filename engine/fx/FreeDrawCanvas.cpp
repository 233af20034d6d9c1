/*
 * Paints freehand strokes into a sprite's texture. Each Update converts the pointer to texture
 * coordinates and joins it to the previous point through DrawSegment, which blends ink into a CPU
 * copy of the pixels and uploads just the box it worked on. Prepare must succeed before that copy
 * is used, as it ties the copy to the renderer's current texture. The last point is dropped
 * whenever a stroke breaks, so separate strokes are not joined.
 */
#include "engine/fx/FreeDrawCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

namespace Engine {

void FreeDrawCanvas::Awake() {
    if (!rendererRef) rendererRef = GetComponent<SpriteRenderer>();
}

void FreeDrawCanvas::OnEnable() {
    // First activation: a fresh canvas in the clearing colour.
    if (!cleared && Prepare()) Clear();
}

void FreeDrawCanvas::OnDisable() { lastPoint.reset(); }

SpriteRenderer* FreeDrawCanvas::canvasRenderer() const { return rendererRef.Get(); }

void FreeDrawCanvas::SetCanvasRenderer(SpriteRenderer* renderer) {
    rendererRef = renderer;
    // Dropping the texture, its copy and the cleared flag makes the new sprite start afresh; if
    // the component is inactive, OnEnable does the clearing later.
    texture.reset();
    image = Image();
    cleared = false;
    if (isActiveAndEnabled() && Prepare()) Clear();
}

void FreeDrawCanvas::SetDrawingEnabled(bool value) {
    drawing = value;
    lastPoint.reset();
}

bool FreeDrawCanvas::Prepare() {
    SpriteRenderer* renderer = canvasRenderer();
    const auto sprite = renderer ? renderer->sprite() : nullptr;
    if (!sprite || !sprite->texture()) return false;
    // The copy already holds the strokes so far, so it is read back again only when the sprite's
    // texture has changed.
    if (texture == sprite->texture() && !image.empty()) return true;
    if (sprite->texture()->isRenderTarget()) {
        Log::Error("FreeDrawCanvas '" + gameObject()->name() + "': sprite '" + sprite->name() +
                   "' is a render target and cannot be drawn into");
        return false;
    }
    texture = sprite->texture();
    if (!texture->ReadPixels(image) || image.empty()) {
        // The picture is cleared before anyone sees it, so a blank start is as good.
        image = Image(texture->width(), texture->height(), Rgba8::FromColor(clearTo));
    }
    return true;
}

void FreeDrawCanvas::Clear() { Clear(clearTo); }

void FreeDrawCanvas::Clear(Color colour) {
    if (!Prepare()) return;
    image.Fill(Rgba8::FromColor(colour));
    // Set only once Prepare has succeeded; until then each OnEnable tries again.
    cleared = true;
    Upload({0, 0, image.width() - 1, image.height() - 1});
}

bool FreeDrawCanvas::InsideSprite(Vec2 p) const {
    const SpriteRenderer* renderer = canvasRenderer();
    if (!renderer || !renderer->sprite()) return false;
    const Rect r = renderer->sprite()->rect();
    // Right and top edges are excluded, so a point that passes always falls on a pixel of the
    // rect.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void FreeDrawCanvas::DrawSegment(Vec2 a, Vec2 b) {
    if (!Prepare()) return;
    const Rect r = canvasRenderer()->sprite()->rect();
    // Keeps even a zero-width marker about one pixel wide.
    const float radius = std::max(0.5f, markerLineWidth * 0.5f);
    SpritePixels::PixelBox box = SpritePixels::SegmentBox(a, b, radius + 0.5f, image.width(), image.height());
    // Confines the ink to the sprite's own rect, which may be just part of the texture. The box
    // includes its last row and column, hence the -1 below.
    box.x0 = std::max(box.x0, static_cast<int>(r.x));
    box.y0 = std::max(box.y0, static_cast<int>(r.y));
    box.x1 = std::min(box.x1, static_cast<int>(r.x + r.width) - 1);
    box.y1 = std::min(box.y1, static_cast<int>(r.y + r.height) - 1);
    if (box.empty()) return;
    const Rgba8 ink = Rgba8::FromColor(marker);
    // The edge is half a pixel soft, so a line shown magnified does not stair-step; pixel centres
    // within radius - 0.5 take the ink whole.
    const float reach = radius + 0.5f;
    const float solid = radius - 0.5f;
    // For lines of width 1 or less there is no solid core; -1 can never match a squared distance,
    // so every pixel takes the soft formula.
    const float solid2 = solid > 0 ? solid * solid : -1.0f;
    for (int y = box.y0; y <= box.y1; ++y) {
        // Only the pixels of the row the stroke can touch: a long diagonal no longer visits its
        // whole bounding box.
        float from = 0, to = 0;
        if (!SpritePixels::SegmentRowSpan(a, b, reach, y + 0.5f, from, to)) continue;
        // Pixel x has its centre at x + 0.5, so a span from 2.2 to 5.4 covers pixels 2 to 4.
        const int xs = std::max(box.x0, static_cast<int>(std::ceil(from - 0.5f)));
        const int xe = std::min(box.x1, static_cast<int>(std::floor(to - 0.5f)));
        for (int x = xs; x <= xe; ++x) {
            const Vec2 centre{x + 0.5f, y + 0.5f};
            const float d2 = SpritePixels::SegmentDistanceSquared(centre, a, b);
            // For width 4, solid is 1.5 and reach 2.5: a centre 2 pixels away gets 0.5. Comparing
            // squares first spares the root inside the core.
            const float coverage = d2 <= solid2 ? 1.0f : std::clamp(reach - std::sqrt(d2), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Blend(image.data() + (static_cast<std::size_t>(y) * image.width() + x) * 4, ink, coverage);
        }
    }
    Upload(box);
}

void FreeDrawCanvas::Blend(std::uint8_t* d, Rgba8 ink, float coverage) {
    const int inkAlpha = static_cast<int>(std::lround(ink.a * coverage));
    if (inkAlpha >= 255) {
        d[0] = ink.r;
        d[1] = ink.g;
        d[2] = ink.b;
        d[3] = 255;
        return;
    }
    // Straight-alpha "over".
    const int da = d[3] * (255 - inkAlpha) / 255;
    const int outA = inkAlpha + da;
    // Both alphas are zero here, and the division below needs a non-zero total.
    if (outA == 0) return;
    const std::uint8_t src[3] = {ink.r, ink.g, ink.b};
    for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((src[k] * inkAlpha + d[k] * da) / outA);
    d[3] = static_cast<std::uint8_t>(outA);
}

void FreeDrawCanvas::Upload(const SpritePixels::PixelBox& box) {
    if (!texture || box.empty()) return;
    texture->UpdatePixels(image, box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1);
}

void FreeDrawCanvas::Update() {
    SpriteRenderer* renderer = canvasRenderer();
    const bool pressed = Input::GetMouseButton() || Input::GetMouseButtonDown();
    if (!drawing || !renderer || !pressed || !Prepare()) {
        lastPoint.reset();
        return;
    }
    const auto point = SpritePixels::ScreenToTexture(*renderer, Input::mousePosition());
    if (!point || !InsideSprite(*point)) {
        // Leaving the sprite ends the stroke, so coming back elsewhere does not draw a line
        // across.
        lastPoint.reset();
        return;
    }
    // A new press begins with a zero-length segment at the pointer; later frames start from the
    // previous point, so fast movement leaves no gaps.
    const Vec2 from = (Input::GetMouseButtonDown() || !lastPoint) ? *point : *lastPoint;
    DrawSegment(from, *point);
    lastPoint = *point;
}

}  // namespace Engine
