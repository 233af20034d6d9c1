#include "engine/gfx/SpriteMask.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/PictureLoader.h"

namespace Engine {

namespace {

// Fully covered above the cutoff, uncovered below.
void Threshold(Image& pixels, float cutoff) {
    const int threshold = static_cast<int>(cutoff * 255.0f);
    std::uint8_t* p = pixels.data();
    for (std::size_t i = 0; i < pixels.sizeBytes(); i += 4) {
        const std::uint8_t v = p[i + 3] > threshold ? 255 : 0;
        p[i] = p[i + 1] = p[i + 2] = p[i + 3] = v;
    }
}

}  // namespace

void SpriteMask::SetSprite(std::shared_ptr<Sprite> value) {
    spriteRef = std::move(value);
    if (cutoff > 0) MakeCoverageOnWorker();
}

void SpriteMask::MakeCoverageOnWorker() {
    if (!spriteRef || !spriteRef->texture()) return;
    const std::shared_ptr<Texture>& source = spriteRef->texture();
    const std::string file = source->sourcePath();
    if (file.empty() || source->failed()) return;  // pixels only on the renderer: read back when first drawn
    if (coverage && coverageSource.lock() == source && coverageCutoff == cutoff) return;
    auto made = Texture::Pending(source->width(), source->height(), source->name() + " (mask)", "");
    PictureLoader::Get().Request(made, [file, threshold = cutoff](std::string& note) -> std::optional<Image> {
        std::optional<Image> pixels = Image::Load(file, note);
        if (pixels) Threshold(*pixels, threshold);
        return pixels;
    });
    if (made->failed()) return;  // made on the spot and unreadable: the read-back path says why
    coverage = std::move(made);
    coverageSource = source;
    // A picture on its way has its pixels once more when they arrive; the copy is of those.
    coverageVersion = source->pending() ? source->version() + 1 : source->version();
    coverageCutoff = cutoff;
}

std::shared_ptr<Texture> SpriteMask::CoverageTexture() {
    if (!spriteRef || !spriteRef->texture()) return nullptr;
    const std::shared_ptr<Texture>& source = spriteRef->texture();
    if (cutoff <= 0) return source;
    // A copy made on a worker ahead of its picture counts as the picture's pixels once they arrive.
    const bool current = coverage && !coverage->failed() && coverageSource.lock() == source &&
                         coverageCutoff == cutoff &&
                         (coverageVersion == source->version() ||
                          (source->pending() && coverageVersion == source->version() + 1));
    if (current) return coverage;
    // A hard-edged copy: fully covered above the cutoff, uncovered below. Built once per picture, so
    // the per-frame cost of a mask stays one textured quad.
    Image pixels;
    if (!source->ReadPixels(pixels)) {
        Log::Warning("SpriteMask '" + name() + "': cannot read the mask picture; using its alpha as it is");
        return source;
    }
    Threshold(pixels, cutoff);
    coverage = Texture::FromImage(pixels, source->name() + " (mask)");
    if (!coverage) return source;
    coverageSource = source;
    coverageVersion = source->version();
    coverageCutoff = cutoff;
    return coverage;
}

}  // namespace Engine
