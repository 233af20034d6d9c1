#include "engine/gfx/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TraceRecorder.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace Engine::WorldRenderer {

namespace {

// The pointer is borrowed from the scene and is used only within the Draw call that collected it.
struct Item {
    Renderer* renderer;
    Rect bounds;  // target pixels, axis-aligned
};

struct MaskItem {
    SpriteMask* mask;
    Affine2D toScreen;
};

// Layers for masked runs, only as large as the largest run they have held (a masked run covers a hand
// or a bowl, not the screen); kept between the frames that draw masked runs, and dropped by the
// first drawn frame without one.
struct Layers {
    std::unique_ptr<RenderTarget> content;
    std::unique_ptr<RenderTarget> coverage;
};

// Layers grow in steps, so a run that moves or grows a few pixels a frame (a hand dipping) does not
// make new layers every frame.
constexpr int LAYER_STEP = 64;

Layers& SharedLayers() {
    static Layers layers;
    return layers;
}

// Depth first over the active objects, so equal sorting orders keep tree order.
void Collect(const GameObject& object, const Affine2D& view, Rect screen, std::vector<Item>& items,
             std::vector<MaskItem>& masks) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* renderer = CastComponent<Renderer>(component.get())) {
            if (!renderer->HasContent()) continue;
            const Rect bounds = renderer->TargetBounds(view).value_or(screen);
            if (!bounds.Overlaps(screen)) continue;
            items.push_back({renderer, bounds});
        } else if (auto* mask = CastComponent<SpriteMask>(component.get())) {
            if (mask->sprite() && mask->sprite()->texture())
                masks.push_back({mask, view * object.transform()->WorldMatrix()});
        }
    }
    for (const auto& child : object.children()) Collect(*child, view, screen, items, masks);
}

void DrawItem(const Item& item, const Affine2D& view, const std::optional<Rect>& clip) {
    item.renderer->DrawWorld(view, clip);
}

// The smallest rectangle holding both.
Rect Union(Rect a, Rect b) {
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    a.x = std::min(a.x, b.x);
    a.y = std::min(a.y, b.y);
    return {a.x, a.y, x1 - a.x, y1 - a.y};
}

// Whole pixels covering `r`, inside the target.
Rect PixelRegion(Rect r, int width, int height) {
    // Rounds outwards, then cuts to the target: x = 10.3 with width 5.4 ends at 15.7 and becomes
    // 10 to 16. A rectangle wholly outside gets zero width or height, never a negative one.
    const float x0 = std::max(0.0f, std::floor(r.x)), y0 = std::max(0.0f, std::floor(r.y));
    const float x1 = std::min(static_cast<float>(width), std::ceil(r.x + r.width));
    const float y1 = std::min(static_cast<float>(height), std::ceil(r.y + r.height));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The region in texture pixels (top-left origin) of a target `height` high.
Rect TextureRegion(Rect region, int height) {
    // World drawing counts y from the bottom, texture rows from the top: in a target 100 high, a
    // region at y = 10 with height 30 starts at row 100 - 10 - 30 = 60.
    return {region.x, static_cast<float>(height) - region.y - region.height, region.width, region.height};
}

// Opaque mode overwrites the old pixels; blending a transparent colour would leave them as they
// were. Outside the region the layers keep stale pixels, so later steps must stay inside it.
void ClearRegion(Rect region) { Draw::FillRect(region, Color::Clear(), {region, BlendMode::Opaque}); }

int LayerSize(float needed) { return (static_cast<int>(std::ceil(needed)) + LAYER_STEP - 1) / LAYER_STEP * LAYER_STEP; }

// Layers that hold a run `width` x `height` pixels; what they hold sits at their bottom left.
bool EnsureLayers(float width, float height) {
    Layers& layers = SharedLayers();
    const bool fits = layers.content && layers.coverage && layers.content->width() >= width &&
                      layers.content->height() >= height && Device::Native(layers.content->texture().get()) &&
                      Device::Native(layers.coverage->texture().get());
    if (!fits) {
        const int w = std::max(LayerSize(width), layers.content ? layers.content->width() : 0);
        const int h = std::max(LayerSize(height), layers.content ? layers.content->height() : 0);
        layers = Layers{};  // the old pair goes before the new one is made
        layers.content = RenderTarget::Create(w, h);
        layers.coverage = RenderTarget::Create(w, h);
    }
    return layers.content && layers.coverage;
}

// Multiplies the content layer by the coverage on the CPU (renderers without custom blending), and
// draws the result straight-alpha over `region` of the current target. `local` is where the run sits
// in the layers.
void CompositeOnCpu(Rect region, Rect local, bool inside) {
    Layers& layers = SharedLayers();
    const int width = layers.content->width(), height = layers.content->height();
    const Rect tr = TextureRegion(local, height);
    const SDL_Rect rect{static_cast<int>(tr.x), static_cast<int>(tr.y), static_cast<int>(tr.width),
                        static_cast<int>(tr.height)};
    Image content(rect.w, rect.h), coverage(rect.w, rect.h);
    SDL_Renderer* renderer = Device::Renderer();
    Device::PushTarget(Device::Native(layers.content->texture().get()), width, height);
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, content.data(), rect.w * 4);
    Device::PopTarget();
    Device::PushTarget(Device::Native(layers.coverage->texture().get()), width, height);
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, coverage.data(), rect.w * 4);
    Device::PopTarget();
    std::uint8_t* c = content.data();
    const std::uint8_t* m = coverage.data();
    for (std::size_t i = 0; i < content.sizeBytes(); i += 4) {
        const int keep = inside ? m[i + 3] : 255 - m[i + 3];
        const int a = c[i + 3] * keep / 255;
        if (a == 0) {
            c[i] = c[i + 1] = c[i + 2] = c[i + 3] = 0;
            continue;
        }
        // The layer holds premultiplied colour; the upload is drawn with straight alpha.
        for (int k = 0; k < 3; ++k) c[i + k] = static_cast<std::uint8_t>(std::min(255, c[i + k] * 255 / c[i + 3]));
        c[i + 3] = static_cast<std::uint8_t>(a);
    }
    // A texture of just the region; SDL keeps it alive until the queued draw has run.
    if (auto upload = Texture::FromImage(content, "mask upload"))
        Draw::Quad(upload.get(), region, Affine2D{}, Color::White(), {region, BlendMode::Alpha});
}

// Draws a run of renderers that share one mask interaction and one set of masks: into a layer, cut
// by the masks' coverage, then over what is already drawn.
void DrawMaskedRun(const std::vector<Item>& items, std::size_t begin, std::size_t end, const Affine2D& view,
                   const std::vector<const MaskItem*>& masks, bool inside, Stats& stats) {
    const int width = Draw::TargetWidth(), height = Draw::TargetHeight();
    Rect area = items[begin].bounds;
    for (std::size_t i = begin + 1; i < end; ++i) area = Union(area, items[i].bounds);
    if (inside) {
        // Nothing shows outside every mask: the layers need hold only what the masks cover (the
        // nails of a hand, not the whole pattern laid over it).
        Rect covered = masks.front()->toScreen.MapBounds(masks.front()->mask->sprite()->LocalBounds());
        for (const MaskItem* m : masks) covered = Union(covered, m->toScreen.MapBounds(m->mask->sprite()->LocalBounds()));
        if (!area.Overlaps(covered)) return;
        area = area.Intersection(covered);
    }
    const Rect region = PixelRegion(area, width, height);
    if (region.width <= 0 || region.height <= 0 || !EnsureLayers(region.width, region.height)) return;
    Layers& layers = SharedLayers();
    ++stats.maskLayers;
    // The run is drawn at the layers' bottom left: the same pixels, moved by whole pixels.
    const Affine2D toLayer{1, 0, 0, 1, -region.x, -region.y};
    const Affine2D layerView = toLayer * view;
    const Rect local{0, 0, region.width, region.height};

    layers.content->Begin();
    ClearRegion(local);
    for (std::size_t i = begin; i < end; ++i) DrawItem(items[i], layerView, local);
    layers.content->End();

    layers.coverage->Begin();
    ClearRegion(local);
    for (const MaskItem* m : masks) {
        SpriteMask& mask = *m->mask;
        auto texture = mask.CoverageTexture();
        const Sprite& sprite = *mask.sprite();
        Draw::Quad(texture.get(), sprite.rect(), sprite.LocalBounds(), toLayer * m->toScreen, Color::White(),
                   {local, BlendMode::Alpha});
    }
    layers.coverage->End();

    if (!Device::SupportsCustomBlend()) {
        CompositeOnCpu(region, local, inside);
        return;
    }
    const Rect source = TextureRegion(local, layers.content->height());
    SDL_Texture* coverage = Device::Native(layers.coverage->texture().get());
    layers.content->Begin();
    SDL_SetTextureBlendMode(coverage, Device::MaskBlend(inside));
    Device::ApplyClip(local);
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                       static_cast<int>(source.height)};
    SDL_RenderCopy(Device::Renderer(), coverage, &src, &src);
    Trace::Copy(coverage, Device::MaskBlend(inside), &src, &src);
    SDL_SetTextureBlendMode(coverage, SDL_BLENDMODE_BLEND);
    layers.content->End();
    Draw::Quad(layers.content->texture().get(), source, region, Affine2D{}, Color::White(),
               {region, BlendMode::Premultiplied});
}

}  // namespace

void Draw(const Camera& camera, Stats& stats) {
    stats = {};
    static std::vector<Item> items;
    static std::vector<MaskItem> masks;
    items.clear();
    masks.clear();
    const Affine2D view = camera.WorldToScreenMatrix();
    const Rect screen{0, 0, static_cast<float>(Draw::TargetWidth()), static_cast<float>(Draw::TargetHeight())};
    World& world = World::Get();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (const auto& root : scene->roots()) Collect(*root, view, screen, items, masks);

    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const Renderer& ra = *a.renderer;
        const Renderer& rb = *b.renderer;
        if (ra.sortingLayerID() != rb.sortingLayerID()) return ra.sortingLayerID() < rb.sortingLayerID();
        return ra.sortingOrder() < rb.sortingOrder();
    });

    std::vector<const MaskItem*> runMasks, nextMasks;
    auto masksFor = [&](const Renderer& r, std::vector<const MaskItem*>& out) {
        out.clear();
        for (const MaskItem& m : masks)
            if (m.mask->Affects(r.sortingOrder())) out.push_back(&m);
    };
    for (std::size_t i = 0; i < items.size();) {
        const Renderer& r = *items[i].renderer;
        const SpriteMaskInteraction interaction = r.maskInteraction();
        if (interaction == SpriteMaskInteraction::None) {
            DrawItem(items[i], view, std::nullopt);
            ++stats.spritesDrawn;
            ++i;
            continue;
        }
        masksFor(r, runMasks);
        std::size_t end = i + 1;
        while (end < items.size() && items[end].renderer->maskInteraction() == interaction) {
            masksFor(*items[end].renderer, nextMasks);
            if (nextMasks != runMasks) break;
            ++end;
        }
        const bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
        if (runMasks.empty()) {
            // No mask covers anything: inside-only renderers vanish, outside-only ones show whole.
            if (!inside)
                for (std::size_t k = i; k < end; ++k) DrawItem(items[k], view, std::nullopt);
        } else if (Device::Discarding()) {
            // A frame nobody reads needs no layers; the renderers still build their batches.
            for (std::size_t k = i; k < end; ++k) DrawItem(items[k], view, std::nullopt);
        } else {
            DrawMaskedRun(items, i, end, view, runMasks, inside, stats);
        }
        stats.spritesDrawn += static_cast<int>(end - i);
        i = end;
    }
    // A screen without masks holds no layers; the next masked run makes them again.
    if (stats.maskLayers == 0 && !Device::Discarding()) ReleaseLayers();
}

// The next masked run creates the layers again through EnsureLayers.
void ReleaseLayers() { SharedLayers() = Layers{}; }

}  // namespace Engine::WorldRenderer
