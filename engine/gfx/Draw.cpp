/*
 * Turns pictures and solid shapes given in y-up target pixels into SDL vertices with y down, and
 * queues them with hints about the work that can be saved. Quad builds its four vertices itself,
 * while Sliced goes through Triangles unless its border is zero. Both routes end in Submit, which
 * finds the native texture, settles blend and sampling, and adds the draw to DrawQueue. The flip
 * uses the target height at the time of the call, so the target must be bound before drawing into
 * it.
 */
#include "engine/gfx/Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/gfx/DrawQueue.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/Texture.h"

namespace Engine::Draw {

namespace {

// Clamping comes first because a colour outside 0..1 would wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Reused between calls so a frame of sprites allocates nothing.
std::vector<SDL_Vertex>& Scratch() {
    static std::vector<SDL_Vertex> vertices;
    return vertices;
}

// The rectangle (SDL's top-left space) when the geometry is one axis-aligned quad in the order Quad
// writes it.
bool AxisAlignedQuad(const SDL_Vertex* v, int count, const int* indices, int indexCount, float& x0, float& y0,
                     float& x1, float& y1) {
    if (count != 4 || indexCount != 6 || !indices) return false;
    const bool horizontalFirst = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                                 v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
    // The first edge runs vertically when the quad was turned by a quarter.
    const bool verticalFirst = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                               v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
    if (!horizontalFirst && !verticalFirst) return false;
    // Corners 0 and 2 are opposite in either order; min and max also put a mirrored quad the right
    // way round.
    x0 = std::min(v[0].position.x, v[2].position.x);
    x1 = std::max(v[0].position.x, v[2].position.x);
    y0 = std::min(v[0].position.y, v[2].position.y);
    y1 = std::max(v[0].position.y, v[2].position.y);
    return true;
}

Savings& SavingsInForce() {
    static Savings savings;
    return savings;
}

// The tolerance absorbs float error from the transforms: 12.0005 counts as whole, 12.01 does not.
bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// A picture drawn at its own size on whole pixels samples texel centres only: point sampling gives
// the same pixels as filtering, for less work.
bool OneToOne(const Texture& texture, const SDL_Vertex* v, float x0, float y0, float x1, float y1) {
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float u0 = v[0].tex_coord.x * tw, u2 = v[2].tex_coord.x * tw;
    const float v0 = v[0].tex_coord.y * th, v2 = v[2].tex_coord.y * th;
    // The quad's corners pair position and texture coordinates one way; a quarter turn would swap axes.
    const bool straight = v[0].position.y == v[1].position.y;
    const float du = std::fabs(u2 - u0), dv = std::fabs(v2 - v0);
    // A 64-pixel-wide quad at x = 10 showing texels 0 to 64 passes this test across; moved to x =
    // 10.5 it fails, as each pixel would then blend two texels.
    return straight && std::fabs((x1 - x0) - du) < 1e-3f && std::fabs((y1 - y0) - dv) < 1e-3f && Whole(x0) &&
           Whole(y0) && Whole(u0) && Whole(v0);
}

bool AllOpaque(const SDL_Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}

bool AllClear(const SDL_Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].color.a != 0) return false;
    return true;
}

void Submit(const Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount,
            const DrawOptions& options) {
    SDL_Renderer* renderer = Device::Renderer();
    // DrawQueue::Add reads the first vertex without checking, so an empty draw has to stop here.
    if (!renderer || count == 0 || Device::Discarding()) return;
    SDL_Texture* native = Device::Native(texture);
    if (texture && !native) return;  // stale texture of a closed renderer: draw nothing rather than white
    const Savings& savings = SavingsInForce();
    HeldDraw draw;
    draw.native = native;
    draw.clip = options.clip;
    draw.blend = Device::ToSdl(options.blend);
    // An opaque source over anything is a copy: the same pixels, alpha included, without the blend.
    const bool opaqueVertices = AllOpaque(vertices, count);
    // Additive and Multiply are left out because their result depends on what lies beneath even
    // when the source is opaque.
    const bool over = options.blend == BlendMode::Alpha || options.blend == BlendMode::Opaque ||
                      options.blend == BlendMode::Premultiplied;
    const bool covers = (!texture || texture->isOpaque()) && opaqueVertices && over;
    if (covers && savings.opaqueWithoutBlending) draw.blend = SDL_BLENDMODE_NONE;
    // Straight alpha and light add nothing where the source is transparent.
    const bool clearIsNothing = draw.blend == SDL_BLENDMODE_BLEND || draw.blend == SDL_BLENDMODE_ADD;
    // Premultiplied is not skipped here: with zero alpha its colour can still add light. The test
    // reads draw.blend, so it must follow the choice of blend above.
    if (clearIsNothing && AllClear(vertices, count)) return;
    if (savings.skipCovered) {
        // These flags let the queue drop what this draw hides. Opaque replaces the target even
        // where the picture is transparent, since it copies alpha too; the other modes need a
        // fully opaque source.
        draw.replaces = covers || options.blend == BlendMode::Opaque;
        draw.clearIsNothing = clearIsNothing;
        if (texture) {
            draw.coverage = texture->coverage();
            // A picture that is only partly opaque can still hide what is under its opaque areas,
            // which the queue looks up in the coverage. Tinted vertices with alpha below 255 rule
            // that out.
            draw.replacesWhereOpaque = opaqueVertices && over;
            draw.textureWidth = std::max(1, texture->width());
            draw.textureHeight = std::max(1, texture->height());
        }
    }
    if (native && texture->filterMode() == FilterMode::Bilinear) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const bool point = savings.pointSampleOneToOne &&
                           AxisAlignedQuad(vertices, count, indices, indexCount, x0, y0, x1, y1) &&
                           OneToOne(*texture, vertices, x0, y0, x1, y1);
        // Sampling travels with the draw and is applied when the queue sends it, so one texture
        // can be drawn both filtered and unfiltered within a frame.
        draw.handle = texture->handle();
        draw.sampling = point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    }
    DrawQueue::Add(draw, vertices, count, indices, indexCount);
    // With skipCovered off there is nothing to gain from holding draws back for later ones to
    // cover.
    if (!savings.skipCovered) Device::EmitHeldDraws();
}

}  // namespace

// Applies to draws submitted from now on; those already queued keep the blend, sampling and flags
// they were given.
void SetSavings(const Savings& savings) { SavingsInForce() = savings; }
const Savings& CurrentSavings() { return SavingsInForce(); }

void Triangles(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
               const DrawOptions& options) {
    const float height = static_cast<float>(Device::TargetHeight());
    // The buffer can be reused by the next call because DrawQueue::Add copies the vertices before
    // it returns.
    auto& out = Scratch();
    out.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        // On a target 1920 high, y = 0 at the bottom becomes 1920 and y = 1900 becomes 20.
        out[i].position = {v.position.x, height - v.position.y};
        out[i].color = ToSdl(v.color);
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    // A null index pointer tells the queue and SDL to take every three vertices as a triangle.
    Submit(texture, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
           static_cast<int>(indices.size()), options);
}

void Quad(const Texture* texture, Rect source, Rect local, const Affine2D& toTarget, Color tint,
          const DrawOptions& options) {
    // At least 1, so an empty texture or a solid fill never divides by zero.
    const float tw = texture ? static_cast<float>(std::max(1, texture->width())) : 1.0f;
    const float th = texture ? static_cast<float>(std::max(1, texture->height())) : 1.0f;
    const float u0 = source.x / tw, u1 = (source.x + source.width) / tw;
    const float vTop = source.y / th, vBottom = (source.y + source.height) / th;
    const float height = static_cast<float>(Device::TargetHeight());
    const SDL_Color c = ToSdl(tint);
    // Corners run from bottom-left to bottom-right, top-right and top-left. The texture
    // coordinates follow the same order, with the source's lower edge, its larger v, at the
    // bottom. AxisAlignedQuad relies on neighbours in this order sharing an edge.
    const std::array<Vec2, 4> corners{Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y},
                                      Vec2{local.x + local.width, local.y + local.height},
                                      Vec2{local.x, local.y + local.height}};
    const std::array<Vec2, 4> uvs{Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u1, vTop}, Vec2{u0, vTop}};
    std::array<SDL_Vertex, 4> v{};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toTarget.Apply(corners[i]);
        v[i] = {{p.x, height - p.y}, c, {uvs[i].x, uvs[i].y}};
    }
    // Both triangles share the diagonal 0 to 2; the queue needs two such halves to recognise a
    // rectangle it can cut.
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, v.data(), 4, INDICES, 6, options);
}

void Quad(const Texture* texture, Rect local, const Affine2D& toTarget, Color tint, const DrawOptions& options) {
    const Rect whole{0, 0, texture ? static_cast<float>(texture->width()) : 1.0f,
                     texture ? static_cast<float>(texture->height()) : 1.0f};
    Quad(texture, whole, local, toTarget, tint, options);
}

// The rectangle is already in target pixels, so the map is the identity.
void FillRect(Rect rect, Color color, const DrawOptions& options) { Quad(nullptr, rect, Affine2D{}, color, options); }

void Sliced(const Texture* texture, Rect source, SliceBorder border, float unitsPerPixel, Rect local,
            const Affine2D& toTarget, Color tint, const DrawOptions& options) {
    // A single quad can be point sampled and cut by the queue as a rectangle; the sixteen-vertex
    // mesh below cannot.
    if (border.IsZero()) {
        Quad(texture, source, local, toTarget, tint, options);
        return;
    }
    const float tw = texture ? static_cast<float>(std::max(1, texture->width())) : 1.0f;
    const float th = texture ? static_cast<float>(std::max(1, texture->height())) : 1.0f;
    // Border sizes in local units; when they do not fit, shrink both sides of an axis alike.
    float l = border.left * unitsPerPixel, r = border.right * unitsPerPixel;
    float b = border.bottom * unitsPerPixel, t = border.top * unitsPerPixel;
    // Borders of 30 and 30 over a width of 40 get k = 40 / 60, so each becomes 20 and the middle
    // column has no width. The second test keeps the divisor above zero.
    if (l + r > std::fabs(local.width) && l + r > 0) {
        const float k = std::fabs(local.width) / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > std::fabs(local.height) && b + t > 0) {
        const float k = std::fabs(local.height) / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {local.x, local.x + l, local.x + local.width - r, local.x + local.width};
    const float ys[4] = {local.y, local.y + b, local.y + local.height - t, local.y + local.height};
    // Texture cuts use the full border even when the drawn one was shrunk, so a squeezed corner
    // still shows its whole picture.
    const float us[4] = {source.x / tw, (source.x + border.left) / tw, (source.x + source.width - border.right) / tw,
                         (source.x + source.width) / tw};
    // v grows downwards in the texture while y grows upwards.
    const float vs[4] = {(source.y + source.height) / th, (source.y + source.height - border.bottom) / th,
                         (source.y + border.top) / th, source.y / th};
    std::array<DrawVertex, 16> vertices{};
    // A 4 by 4 grid stored row by row from the bottom: vertex row * 4 + col.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            vertices[row * 4 + col] = {toTarget.Apply({xs[col], ys[row]}), tint, {us[col], vs[row]}};
    // Nine cells of two triangles each: 9 * 6 = 54 indices.
    std::array<int, 54> indices{};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int i = row * 4 + col;
            // From lower-left corner i, the cell's others are i + 1, i + 5 and i + 4. The centre
            // cell has i = 5 and gives 5, 6, 10 and 5, 10, 9.
            for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) indices[n++] = k;
        }
    Triangles(texture, vertices, indices, options);
}

int TargetWidth() { return Device::TargetWidth(); }
int TargetHeight() { return Device::TargetHeight(); }

}  // namespace Engine::Draw
