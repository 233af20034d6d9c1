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

// Hands the loaded sprite to the caller without storing it in picture or marking the source as
// tried.
std::shared_ptr<const void> UIImage::Preload() {
    if (!source) return nullptr;
    return source.load(source.path);
}

namespace {
// A failed texture is neither waiting nor ready, and the same goes for a null sprite.
bool Waits(const std::shared_ptr<Sprite>& sprite) {
    return sprite && sprite->texture() && sprite->texture()->pending();
}
bool Ready(const Sprite* sprite) {
    return sprite && sprite->texture() && !sprite->texture()->pending() && !sprite->texture()->failed();
}
}  // namespace

void UIImage::SetSprite(std::shared_ptr<Sprite> value) {
    if (Waits(value))
        KeepShownWhileNextLoads();
    else
        standIn.reset();
    picture = std::move(value);
    // Without a source, OnDisable keeps the picture, and sprite() has nothing to load in its
    // place.
    source = {};
}

void UIImage::SetSpriteSource(SpriteSource value) {
    KeepShownWhileNextLoads();
    source = std::move(value);
    picture.reset();
    sourceTried = false;
    if (isActiveAndEnabled()) sprite();
    if (!Waits(picture)) standIn.reset();
}

void UIImage::OnEnable() {
    sourceTried = false;
    sprite();
}

void UIImage::OnDisable() {
    standIn.reset();
    // A picture set directly stays, since there is no source to make it from again.
    if (!source) return;
    picture.reset();
    sourceTried = false;
}

void UIImage::KeepShownWhileNextLoads() {
    // What is on screen now stays there: the picture itself, or the stand-in it is still waiting behind.
    if (Shown() == picture.get()) standIn = picture;
    if (!Ready(standIn.get())) standIn.reset();
}

const Sprite* UIImage::Shown() const {
    if (!picture || !picture->texture()) return nullptr;
    if (!picture->texture()->pending()) {
        standIn.reset();
        return picture->texture()->failed() ? nullptr : picture.get();
    }
    return Ready(standIn.get()) ? standIn.get() : nullptr;
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite()) return;
    // A 64-pixel side at 50 pixels per unit gives k = 2 and 128 interface units.
    const float k = REFERENCE_PIXELS_PER_UNIT / picture->pixelsPerUnit();
    // With the anchors together the parent adds nothing to the size, so the size delta is the
    // whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({picture->rect().width * k, picture->rect().height * k});
}

Rect UIImage::DrawRect(const Rect& r, const Sprite* shown) const {
    if (!keepAspect || !shown || shown->rect().height <= 0 || r.height == 0) return r;
    const float spriteAspect = shown->rect().width / shown->rect().height;
    const float rectAspect = r.width / r.height;
    const Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
    Rect out = r;
    // A square sprite in a 200 by 100 rectangle becomes 100 wide; the spare 100 is split by the
    // pivot, 50 on the left for a centred one.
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
    // Tested before sprite(), so drawing a fully transparent image does not trigger a load.
    if (color.a <= 0) return;
    sprite();  // a picture named by its source is made on first need
    const Sprite* shown = Shown();
    // On its way, or broken: nothing rather than a plain rectangle where the picture goes.
    if (picture && !shown) return;
    const Rect r = DrawRect(rt->rect(), shown);
    const Texture* texture = shown ? shown->texture().get() : nullptr;
    const DrawOptions options{context.clip, BlendMode::Alpha};
    switch (imageType) {
        case Type::Simple:
            if (texture)
                Draw::Quad(texture, shown->rect(), r, context.toScreen, color, options);
            else
                Draw::Quad(nullptr, r, context.toScreen, color, options);
            break;
        case Type::Sliced:
            // The scale passed along with the border is 0.5 for 100 pixels per unit and a
            // multiplier of 2.
            if (texture)
                Draw::Sliced(texture, shown->rect(), shown->border(),
                             REFERENCE_PIXELS_PER_UNIT / (shown->pixelsPerUnit() * ppuMultiplier), r, context.toScreen,
                             color, options);
            else
                Draw::Quad(nullptr, r, context.toScreen, color, options);
            break;
        case Type::Filled: DrawFilled(r, context, color, shown); break;
    }
}

void UIImage::DrawFilled(const Rect& r, const GraphicDrawContext& context, Color color, const Sprite* shown) const {
    const std::vector<FillVertex> fill = ImageFill::Build(r, method, origin, clockwise, amount);
    if (fill.empty()) return;
    const Texture* texture = shown ? shown->texture().get() : nullptr;
    // The fill's 0..1 coordinates span the sprite's rectangle of its texture (top-left origin, v down).
    Rect uv{0, 0, 1, 1};
    // A source starting at 64 and 128 wide in a 256-wide texture gives x 0.25 and width 0.5; an
    // untextured fill keeps 0..1.
    if (texture) {
        const float tw = static_cast<float>(std::max(1, texture->width()));
        const float th = static_cast<float>(std::max(1, texture->height()));
        const Rect src = shown->rect();
        uv = {src.x / tw, src.y / th, src.width / tw, src.height / th};
    }
    // Positions are mapped to the target here, and v is flipped because the fill counts it
    // upwards: 0 lands on the bottom edge of the sprite's rectangle.
    std::vector<DrawVertex> vertices;
    vertices.reserve(fill.size());
    for (const FillVertex& f : fill)
        vertices.push_back(
            {context.toScreen.Apply(f.position), color, {uv.x + f.uv.x * uv.width, uv.y + (1 - f.uv.y) * uv.height}});
    Draw::Triangles(texture, vertices, {}, DrawOptions{context.clip, BlendMode::Alpha});
}

}  // namespace Engine
