#include "engine/gfx/Texture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTarget.h"

namespace Engine {

std::shared_ptr<Texture> Texture::Make(int width, int height, bool target, std::string name) {
    SDL_Renderer* renderer = Device::Renderer();
    if (!renderer) {
        Log::Error("Texture '" + name + "': graphics is not open");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("Texture '" + name + "': bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Texture* native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                            target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!native) {
        Log::Error("Texture '" + name + "': cannot create " + std::to_string(width) + "x" + std::to_string(height) +
                   ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    std::shared_ptr<Texture> texture(new Texture());
    texture->nativeHandle = std::make_unique<TextureHandle>();
    texture->nativeHandle->texture = native;
    texture->nativeHandle->generation = Device::Generation();
    texture->w = width;
    texture->h = height;
    texture->renderTarget = target;
    texture->textureName = std::move(name);
    return texture;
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

Texture::~Texture() = default;

bool Texture::UpdatePixels(const Image& image) { return UpdatePixels(image, 0, 0, w, h); }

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
    const std::uint8_t* start = image.data() + (static_cast<std::size_t>(y0) * w + x0) * 4;
    if (SDL_UpdateTexture(native, &rect, start, w * 4) != 0) {
        Log::Error("Texture '" + textureName + "': upload failed: " + SDL_GetError());
        return false;
    }
    ++pixelVersion;
    return true;
}

bool Texture::ReadPixels(Image& out) const {
    SDL_Texture* native = Device::Native(this);
    if (!native) return false;
    if (!renderTarget) {
        // Plain textures cannot be read directly: copy into a target of the same size first.
        auto target = RenderTarget::Create(w, h);
        if (!target) return false;
        target->Begin();
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(Device::Renderer(), native, nullptr, nullptr);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        target->End();
        return target->ReadPixels(out);
    }
    Device::PushTarget(native, w, h);
    out = Image(w, h);
    const int rc = SDL_RenderReadPixels(Device::Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    Device::PopTarget();
    if (rc != 0) {
        Log::Error("Texture '" + textureName + "': read back failed: " + SDL_GetError());
        return false;
    }
    return true;
}

void Texture::SetFilterMode(FilterMode mode) {
    filter = mode;
    if (SDL_Texture* native = Device::Native(this))
        SDL_SetTextureScaleMode(native, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

}  // namespace Engine
