/*
 * Creates textures on the SDL renderer, fills them from CPU images, reads them back and rebuilds
 * them after the renderer loses them. Pixels come in two ways: UpdatePixels for a texture that
 * exists already, and ArriveRows for a pending one, which gets its SDL texture with the first
 * band. Both keep a CPU copy in the shadow when there is no source file, and Restore later uploads
 * from the file or from that copy. Opacity, coverage and the pixel version are brought up to date
 * only after an upload succeeds.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/PictureCoverage.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/TraceRecorder.h"

namespace Engine {

namespace {
// Both totals go up in CreateNative and down in the destructor, by the same width * height * 4, so
// a texture's size must not change in between.
int residentCount = 0;
std::int64_t residentBytes = 0;

// Scans x0 to x1 and y0 to y1, ends excluded, and stops at the first alpha below 255. The + 3
// lands on the alpha byte of an RGBA pixel: in a picture 10 wide, x0 = 2 and y = 1 start at byte
// (10 + 2) * 4 + 3 = 51.
bool RectIsOpaque(const Image& image, int x0, int y0, int x1, int y1) {
    const std::uint8_t* pixels = image.data();
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * image.width() + x0) * 4 + 3;
        for (int x = x0; x < x1; ++x, p += 4)
            if (*p != 255) return false;
    }
    return true;
}
}  // namespace

// Every texture alive, for the rebuild after a lost device.
std::vector<Texture*>& LiveTextures() {
    // Holds plain pointers and owns nothing: CreateNative adds a texture and its destructor takes
    // it out.
    static std::vector<Texture*> live;
    return live;
}

int Texture::ResidentCount() { return residentCount; }
std::int64_t Texture::ResidentBytes() { return residentBytes; }

std::shared_ptr<Texture> Texture::Make(int width, int height, bool target, std::string name) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->w = width;
    texture->h = height;
    texture->renderTarget = target;
    texture->textureName = std::move(name);
    // On failure the half-made texture is destroyed here; it has no handle yet, so the destructor
    // leaves the totals alone.
    if (!texture->CreateNative()) return nullptr;
    return texture;
}

// Every check comes before the handle, the totals and the live list are touched, so a false return
// leaves the texture as it was.
bool Texture::CreateNative() {
    SDL_Renderer* renderer = Device::Renderer();
    if (!renderer) {
        Log::Error("Texture '" + textureName + "': graphics is not open");
        return false;
    }
    if (w <= 0 || h <= 0) {
        Log::Error("Texture '" + textureName + "': bad size " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    SDL_Texture* native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                            renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!native) {
        Log::Error("Texture '" + textureName + "': cannot create " + std::to_string(w) + "x" + std::to_string(h) +
                   ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    nativeHandle = std::make_unique<TextureHandle>();
    nativeHandle->texture = native;
    nativeHandle->generation = Device::Generation();
    ++residentCount;
    // Widened before multiplying, so the product is not computed in int.
    residentBytes += static_cast<std::int64_t>(w) * h * 4;
    LiveTextures().push_back(this);
    return true;
}

// Touches no renderer: there is no handle, no entry in the live list and nothing in the totals
// until ArriveRows receives its first band.
std::shared_ptr<Texture> Texture::Pending(int width, int height, std::string name, std::string sourceFile) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->w = width;
    texture->h = height;
    texture->textureName = std::move(name);
    texture->sourceFile = std::move(sourceFile);
    texture->waiting = true;
    return texture;
}

bool Texture::Arrive(const Image& image, bool isOpaque) {
    return ArriveRows(image, 0, h, isOpaque, std::make_shared<PictureCoverage>(image));
}

// Bands must come from the top down, because reaching the last row is what ends the wait. At
// height 1000, bands 0-400 and 400-800 leave the texture pending and 800-1000 completes it.
// `image` is the whole picture each time, not just the band. A false return means the texture was
// not waiting or has now been given up.
bool Texture::ArriveRows(const Image& image, int firstRow, int endRow, bool isOpaque,
                         std::shared_ptr<PictureCoverage> coverage) {
    if (!waiting) return false;
    if (image.width() != w || image.height() != h) {
        Log::Error("Texture '" + textureName + "': the decoded picture is " + std::to_string(image.width()) + "x" +
                   std::to_string(image.height()) + ", its header said " + std::to_string(w) + "x" + std::to_string(h));
        GiveUp();
        return false;
    }
    // Only the first band creates the SDL texture; later ones find the handle and add their rows
    // to it.
    if (!nativeHandle && !CreateNative()) {
        GiveUp();
        return false;
    }
    const int y0 = std::clamp(firstRow, 0, h), y1 = std::clamp(endRow, y0, h);
    if (y1 > y0) {
        SDL_Texture* native = nativeHandle->texture;
        const SDL_Rect rect{0, y0, w, y1 - y0};
        const std::uint8_t* start = image.data() + static_cast<std::size_t>(y0) * w * 4;
        Device::EmitHeldDrawsUsing(native);  // a held draw of the rows already there sees them as they were
        // A picture made in memory (composed of others) has no file to be read again from; unless its
        // owner handed over a copy of its own, the rebuild's copy is kept here.
        if (sourceFile.empty() && !ownerKeepsPixels) {
            // Allocated with the first band and then filled band by band, so it is a whole copy
            // once the last row is in.
            if (shadow.width() != w || shadow.height() != h) shadow = Image(w, h);
            std::memcpy(shadow.data() + static_cast<std::size_t>(y0) * w * 4, start,
                        static_cast<std::size_t>(y1 - y0) * w * 4);
        }
        Trace::Update(native, rect, start, w * 4);
        if (SDL_UpdateTexture(native, &rect, start, w * 4) != 0) {
            Log::Error("Texture '" + textureName + "': upload failed: " + SDL_GetError());
            GiveUp();
            return false;
        }
    }
    // Opacity, coverage and the version wait for the last row, since they describe the complete
    // picture.
    if (y1 < h) return true;
    waiting = false;
    opaque = isOpaque;
    pictureCoverage = std::move(coverage);
    ++pixelVersion;
    return true;
}

// Does nothing once the pixels are in, so a finished texture cannot be turned into a failed one.
void Texture::GiveUp() {
    if (!waiting) return;
    waiting = false;
    broken = true;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string name) {
    auto texture = Make(image.width(), image.height(), false, std::move(name));
    if (texture && !texture->UpdatePixels(image)) return nullptr;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height, std::string name) {
    auto texture = Make(width, height, false, std::move(name));
    if (texture) texture->UpdatePixels(Image(width, height));
    return texture;
}

Texture::~Texture() {
    std::erase(LiveTextures(), this);
    // A pending texture that never got its first band was never counted, so there is nothing to
    // subtract.
    if (!nativeHandle) return;
    --residentCount;
    residentBytes -= static_cast<std::int64_t>(w) * h * 4;
}

bool Texture::UpdatePixels(const Image& image) { return UpdatePixels(image, 0, 0, w, h); }

// The rectangle is clipped to the texture: at width 100, x = 90 with rw = 20 updates columns 90 to
// 99. If nothing is left the call succeeds without an upload and the version stays the same.
bool Texture::UpdatePixels(const Image& image, int x, int y, int rw, int rh) {
    SDL_Texture* native = Device::Native(this);
    if (!native) return false;
    if (image.width() != w || image.height() != h) {
        Log::Error("Texture '" + textureName + "': UpdatePixels with a " + std::to_string(image.width()) + "x" +
                   std::to_string(image.height()) + " image, texture is " + std::to_string(w) + "x" +
                   std::to_string(h));
        return false;
    }
    const int x0 = std::clamp(x, 0, w), y0 = std::clamp(y, 0, h);
    const int x1 = std::clamp(x + rw, x0, w), y1 = std::clamp(y + rh, y0, h);
    if (x1 == x0 || y1 == y0) return true;
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    // Points at the rectangle's first pixel inside the full image. The pitch passed with it is the
    // full row, w * 4, so the rows need not be packed together first.
    const std::uint8_t* start = image.data() + (static_cast<std::size_t>(y0) * w + x0) * 4;
    if (!renderTarget && sourceFile.empty()) {
        if (shadow.width() != w || shadow.height() != h) shadow = Image(w, h);
        // Only the patch's columns are copied, row by row; the rest of the shadow keeps what
        // earlier updates left there.
        const std::size_t row = static_cast<std::size_t>(w) * 4, span = static_cast<std::size_t>(x1 - x0) * 4;
        for (int y = y0; y < y1; ++y)
            std::memcpy(shadow.data() + y * row + static_cast<std::size_t>(x0) * 4,
                        image.data() + y * row + static_cast<std::size_t>(x0) * 4, span);
    }
    // Draws still held back that use the old pixels go first.
    Device::EmitHeldDrawsUsing(native);
    Trace::Update(native, rect, start, w * 4);
    if (SDL_UpdateTexture(native, &rect, start, w * 4) != 0) {
        Log::Error("Texture '" + textureName + "': upload failed: " + SDL_GetError());
        return false;
    }
    // A whole new picture decides afresh; a patch can only keep an opaque picture opaque, since the
    // rest of a picture that was not opaque is not scanned again.
    if (renderTarget)
        opaque = false;
    else if (x0 == 0 && y0 == 0 && x1 == w && y1 == h)
        opaque = RectIsOpaque(image, 0, 0, w, h);
    else if (opaque)
        opaque = RectIsOpaque(image, x0, y0, x1, y1);
    // A whole new picture gets a new coverage object, so anyone holding the earlier one still sees
    // the earlier picture. A patch changes the shared object in place. A patch on a texture
    // without coverage scans the full image, since there is nothing to amend.
    if (renderTarget)
        pictureCoverage = nullptr;
    else if (!pictureCoverage || (x0 == 0 && y0 == 0 && x1 == w && y1 == h))
        pictureCoverage = std::make_shared<PictureCoverage>(image);
    else
        pictureCoverage->Update(image, x0, y0, x1, y1);
    // Reached only after a successful upload of at least one pixel, so caches are not made stale
    // for nothing.
    ++pixelVersion;
    return true;
}

// A render target is read directly. A plain texture is first drawn into a temporary target, whose
// own ReadPixels then takes the direct branch, so this goes one level deep.
bool Texture::ReadPixels(Image& out) const {
    // A picture still being decoded is read as it will be: whoever reads pixels needs them now.
    if (waiting) PictureLoader::Get().Finish(*this);
    SDL_Texture* native = Device::Native(this);
    if (!native) return false;
    if (!renderTarget) {
        // Plain textures cannot be read directly: copy into a target of the same size first.
        auto target = RenderTarget::Create(w, h);
        if (!target) return false;
        target->Begin();
        // Blending is off for the copy so that colour and alpha land unchanged; with it on,
        // half-transparent pixels would be mixed with what the target holds. The usual mode is put
        // back right after.
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(Device::Renderer(), native, nullptr, nullptr);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        target->End();
        return target->ReadPixels(out);
    }
    Device::PushTarget(native, w, h);
    out = Image(w, h);
    const int rc = SDL_RenderReadPixels(Device::Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    // Popped before the result is checked, so a failed read does not leave this texture as the
    // current target.
    Device::PopTarget();
    if (rc != 0) {
        Log::Error("Texture '" + textureName + "': read back failed: " + SDL_GetError());
        return false;
    }
    return true;
}

// Call it after the first upload: while the source file is empty UpdatePixels fills the shadow,
// and this is what frees that copy.
void Texture::KeepSourceFile(std::string path) {
    sourceFile = std::move(path);
    shadow = Image();
}

// Ignored for a render target or for pixels of another size. Clearing the source file makes
// Restore take the shadow, and the flag stops ArriveRows from copying each band into it again.
void Texture::KeepPixels(Image pixels) {
    if (renderTarget || pixels.width() != w || pixels.height() != h) return;
    sourceFile.clear();
    shadow = std::move(pixels);
    ownerKeepsPixels = true;
}

void Texture::RestoreAll(bool deviceLost) {
    int rebuilt = 0, failed = 0;
    // Copied: a texture's rebuild makes and drops a texture of its own when it reads a file back.
    const std::vector<Texture*> live = LiveTextures();
    for (Texture* texture : live) {
        if (!deviceLost && !texture->renderTarget) continue;
        if (texture->Restore(deviceLost))
            ++rebuilt;
        else
            ++failed;
    }
    Log::Info("Graphics: " + std::to_string(rebuilt) + " textures rebuilt after " +
              (deviceLost ? "a lost drawing device" : "lost render targets"));
    if (failed) Log::Error("Graphics: " + std::to_string(failed) + " textures could not be rebuilt");
}

// Makes the SDL texture again where needed, then refills it: a target is cleared, a file's picture
// is decoded again, anything else comes from the shadow. Returns false when no picture of the
// right size is to be had.
bool Texture::Restore(bool deviceLost) {
    SDL_Renderer* renderer = Device::Renderer();
    if (!renderer || !nativeHandle) return false;
    if (deviceLost || renderTarget) {
        SDL_Texture* native = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_RGBA32, renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!native) {
            Log::Error("Texture '" + textureName + "': cannot be made again: " + SDL_GetError());
            return false;
        }
        // The handle object itself stays and only its contents change, so pointers obtained from
        // handle() remain valid.
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        // The old one belongs to the device that is gone; SDL frees what is left of it.
        nativeHandle->texture = native;
        // The new texture starts out linear and the handle must say so before SetFilterMode, which
        // then brings back the texture's own filter.
        nativeHandle->sampling = SDL_ScaleModeLinear;
        nativeHandle->generation = Device::Generation();
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        SetFilterMode(filter);
    }
    if (renderTarget) {
        Device::PushTarget(nativeHandle->texture, w, h);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        Device::PopTarget();
        return true;
    }
    if (!sourceFile.empty()) {
        const std::optional<Image> picture = Image::Load(sourceFile);
        // The file may have changed on disk since it was first read; another size would not fit
        // the texture.
        if (!picture || picture->width() != w || picture->height() != h) return false;
        const std::uint32_t version = pixelVersion;
        const bool uploaded = UpdatePixels(*picture);
        pixelVersion = version;  // the same picture as before: nothing derived from it is stale
        return uploaded;
    }
    if (shadow.width() != w || shadow.height() != h) return false;
    // Copied because UpdatePixels writes the shadow while reading its argument; passing the shadow
    // itself would have memcpy copy rows onto themselves.
    const Image pixels = shadow;
    const std::uint32_t version = pixelVersion;
    const bool uploaded = UpdatePixels(pixels);
    pixelVersion = version;
    return uploaded;
}

void Texture::SetFilterMode(FilterMode mode) {
    filter = mode;
    if (Device::Native(this))
        Device::UseSampling(nativeHandle.get(), mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

}  // namespace Engine
