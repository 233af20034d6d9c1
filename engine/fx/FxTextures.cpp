/*
 * Draws white discs on the CPU, turns them into textures and keeps them in the texture cache under
 * a fixed key, so a later request skips the drawing.
 */
#include "engine/fx/FxTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureCache.h"

namespace Engine {

namespace {

// `softness` is the fraction of the radius over which the alpha falls to 0.
std::shared_ptr<Texture> Disc(const char* key, int size, float softness) {
    if (!Graphics::IsOpen()) return nullptr;
    TextureCache& cache = TextureCache::Get();
    if (auto found = cache.Find(key)) return found;
    Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Alpha is full until the last `softness` of the radius: with 0.6 it is 1 up to d =
            // 0.4, 0.5 at d = 0.7 and 0 from the rim on.
            const float a = softness > 0 ? std::clamp((1.0f - d) / softness, 0.0f, 1.0f) : (d <= 1.0f ? 1.0f : 0.0f);
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    auto texture = Texture::FromImage(image, key);
    // A failed texture is not cached, so the next request tries again.
    if (texture) cache.Insert(key, texture);
    return texture;
}

}  // namespace

std::shared_ptr<Texture> FxTextures::SoftDot() { return Disc("fx/soft-dot", 32, 0.6f); }
std::shared_ptr<Texture> FxTextures::HardDot() { return Disc("fx/hard-dot", 64, 0.0f); }

}  // namespace Engine
