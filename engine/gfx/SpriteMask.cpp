#include "engine/gfx/SpriteMask.h"

#include "engine/base/Log.h"

namespace Engine {

std::shared_ptr<Texture> SpriteMask::CoverageTexture() {
    if (!spriteRef || !spriteRef->texture()) return nullptr;
    const std::shared_ptr<Texture>& source = spriteRef->texture();
    if (cutoff <= 0) return source;
    if (coverage && coverageSource.lock() == source && coverageVersion == source->version() && coverageCutoff == cutoff)
        return coverage;
    // A hard-edged copy: fully covered above the cutoff, uncovered below. Built once per picture, so
    // the per-frame cost of a mask stays one textured quad.
    Image pixels;
    if (!source->ReadPixels(pixels)) {
        Log::Warning("SpriteMask '" + name() + "': cannot read the mask picture; using its alpha as it is");
        return source;
    }
    const int threshold = static_cast<int>(cutoff * 255.0f);
    std::uint8_t* p = pixels.data();
    for (std::size_t i = 0; i < pixels.sizeBytes(); i += 4) {
        const std::uint8_t v = p[i + 3] > threshold ? 255 : 0;
        p[i] = p[i + 1] = p[i + 2] = p[i + 3] = v;
    }
    coverage = Texture::FromImage(pixels, source->name() + " (mask)");
    if (!coverage) return source;
    coverageSource = source;
    coverageVersion = source->version();
    coverageCutoff = cutoff;
    return coverage;
}

}  // namespace Engine
