#include "engine/ui/UIImage.h"

#include <vector>

#include "engine/gfx/Draw.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// Interface units per sprite pixel at the sprite's own density: the canvas reference is 100 pixels
// per unit, the same as the world's.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;
}  // namespace

const std::shared_ptr<Sprite>& UIImage::sprite() const {
    // One attempt per showing: a picture that cannot be made is reported once, not every frame.
    if (!picture && source && !sourceTried) {
        sourceTried = true;
        picture = source.load(source.path);
    }
    return picture;
}

std::shared_ptr<const void> UIImage::Preload() {
    if (!source) return nullptr;
    return source.load(source.path);
}

void UIImage::SetSprite(std::shared_ptr<Sprite> value) {
    picture = std::move(value);
    source = {};
}

void UIImage::SetSpriteSource(SpriteSource value) {
    source = std::move(value);
    picture.reset();
    sourceTried = false;
    if (isActiveAndEnabled()) sprite();
}

void UIImage::OnEnable() {
    sourceTried = false;
    sprite();
}

void UIImage::OnDisable() {
    if (!source) return;
    picture.reset();
    sourceTried = false;
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite()) return;
    const float k = REFERENCE_PIXELS_PER_UNIT / picture->pixelsPerUnit();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({picture->rect().width * k, picture->rect().height * k});
}

Rect UIImage::DrawRect(const Rect& r) const {
    if (!keepAspect || !sprite() || picture->rect().height <= 0 || r.height == 0) return r;
    const float spriteAspect = picture->rect().width / picture->rect().height;
    const float rectAspect = r.width / r.height;
    const Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
    Rect out = r;
    if (rectAspect > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

void UIImage::Draw(const GraphicDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color color = FinalColor(context);
    if (color.a <= 0) return;
    const Rect r = DrawRect(rt->rect());
    const Texture* texture = sprite() ? picture->texture().get() : nullptr;
    if (picture && !texture) return;
    const DrawOptions options{context.clip, BlendMode::Alpha};
    switch (imageType) {
        case Type::Simple:
            if (texture)
                Draw::Quad(texture, picture->rect(), r, context.toScreen, color, options);
            else
                Draw::Quad(nullptr, r, context.toScreen, color, options);
            break;
        case Type::Sliced:
            if (texture)
                Draw::Sliced(texture, picture->rect(), picture->border(),
                             REFERENCE_PIXELS_PER_UNIT / (picture->pixelsPerUnit() * ppuMultiplier), r,
                             context.toScreen, color, options);
            else
                Draw::Quad(nullptr, r, context.toScreen, color, options);
            break;
        case Type::Filled: DrawFilled(r, context, color); break;
    }
}

void UIImage::DrawFilled(const Rect& r, const GraphicDrawContext& context, Color color) const {
    const std::vector<FillVertex> fill = ImageFill::Build(r, method, origin, clockwise, amount);
    if (fill.empty()) return;
    const Texture* texture = picture ? picture->texture().get() : nullptr;
    // The fill's 0..1 coordinates span the sprite's rectangle of its texture (top-left origin, v down).
    Rect uv{0, 0, 1, 1};
    if (texture) {
        const float tw = static_cast<float>(std::max(1, texture->width()));
        const float th = static_cast<float>(std::max(1, texture->height()));
        const Rect src = picture->rect();
        uv = {src.x / tw, src.y / th, src.width / tw, src.height / th};
    }
    std::vector<DrawVertex> vertices;
    vertices.reserve(fill.size());
    for (const FillVertex& f : fill)
        vertices.push_back(
            {context.toScreen.Apply(f.position), color, {uv.x + f.uv.x * uv.width, uv.y + (1 - f.uv.y) * uv.height}});
    Draw::Triangles(texture, vertices, {}, DrawOptions{context.clip, BlendMode::Alpha});
}

}  // namespace Engine
