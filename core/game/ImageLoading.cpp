#include "core/game/ImageLoading.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/task/Wait.h"
#include "engine/ui/UIImage.h"
#include "shared/util/Swallow.h"

namespace {

struct PendingRead {
    bool done = false;
    bool ok = false;
    std::vector<std::uint8_t> bytes;
};

std::shared_ptr<Engine::Sprite> WholePicture(std::shared_ptr<Engine::Texture> texture) {
    const Engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, Engine::Sprite::DEFAULT_PIXELS_PER_UNIT);
}

// A screen's call-back must not take the loader (or the frame) down with it.
template <class Target>
void ShowAndCallBack(const Engine::Ref<Target>& target, std::shared_ptr<Engine::Texture> texture,
                     const std::string& path, const ImageLoading::CallBack& callBack) {
    Swallow::Run("GameController: showing the picture '" + path + "' and its call-back", [&] {
        if (Target* live = target.Get()) live->SetSprite(WholePicture(std::move(texture)));
        if (callBack) callBack();
    });
}

// The key the picture is shared under: the same file read twice is one texture.
std::string CacheKey(const std::string& relativePath) {
    const auto file = Engine::StreamingAssets::Resolve(relativePath);
    return "streaming:" + (file ? file->generic_string() : relativePath);
}

// The picture's texture, from the cache or read and decoded; null (logged) when it cannot be had.
Engine::TaskOf<std::shared_ptr<Engine::Texture>> StreamingTexture(std::string relativePath) {
    const std::string key = CacheKey(relativePath);
    std::shared_ptr<Engine::Texture> texture = Engine::TextureCache::Get().Find(key);
    auto read = std::make_shared<PendingRead>();
    // A named predicate: GCC 12 mishandles a lambda with captures made inside a co_await expression.
    const std::function<bool()> arrived = [read] { return read->done; };
    if (texture) {
        // Arrive a frame later as a read would, so callers see one timing whatever the cache holds.
        co_await Engine::Wait::NextFrame();
        co_return texture;
    }
    Engine::StreamingAssets::ReadAsync(relativePath, [read](bool ok, std::vector<std::uint8_t> bytes) {
        read->done = true;
        read->ok = ok;
        read->bytes = std::move(bytes);
    });
    co_await Engine::Wait::Until(arrived);
    if (!read->ok) {
        Engine::Log::Warning("GameController: the picture '" + relativePath +
                             "' of the streaming assets could not be read; nothing is shown");
        co_return nullptr;
    }
    auto image = Engine::Image::Decode(read->bytes, relativePath);
    if (!image) co_return nullptr;  // the decoder logged the path
    texture = Engine::Texture::FromImage(*image, key);
    if (!texture) {
        Engine::Log::Warning("GameController: no texture could be made for '" + relativePath + "'");
        co_return nullptr;
    }
    Engine::TextureCache::Get().Insert(key, texture);
    co_return texture;
}

template <class Target>
Engine::Task StreamingCorou(Engine::Ref<Target> target, std::string relativePath, ImageLoading::CallBack callBack) {
    std::shared_ptr<Engine::Texture> texture = co_await StreamingTexture(relativePath);
    if (!texture || !target) co_return;
    ShowAndCallBack(target, std::move(texture), relativePath, callBack);
}

template <class Target>
Engine::Task ResourcesLoadCorou(Engine::Ref<Target> target, std::string resourcePath, ImageLoading::CallBack callBack) {
    // Content loads are asynchronous on the phone: the picture is there from the next frame on.
    co_await Engine::Wait::NextFrame();
    const auto file = Engine::ResourceStore::Resolve(resourcePath, Engine::ResourceKind::Picture);
    if (!file) {
        Engine::Log::Warning("GameController: no picture '" + resourcePath + "' in the resource store");
        co_return;
    }
    std::shared_ptr<Engine::Texture> texture = Engine::TextureCache::Get().Load(file->generic_string());
    if (!texture) co_return;  // the cache logged the file
    ShowAndCallBack(target, std::move(texture), resourcePath, callBack);
}

}  // namespace

Engine::Task ImageLoading::StreamingAssetsCorou(Engine::Ref<Engine::UIImage> target, std::string relativePath,
                                                CallBack callBack) {
    return StreamingCorou(target, std::move(relativePath), std::move(callBack));
}
Engine::Task ImageLoading::StreamingAssetsCorou(Engine::Ref<Engine::SpriteRenderer> target, std::string relativePath,
                                                CallBack callBack) {
    return StreamingCorou(target, std::move(relativePath), std::move(callBack));
}
Engine::TaskOf<std::shared_ptr<Engine::Sprite>> ImageLoading::StreamingSpriteCorou(std::string relativePath) {
    std::shared_ptr<Engine::Texture> texture = co_await StreamingTexture(std::move(relativePath));
    co_return texture ? WholePicture(std::move(texture)) : nullptr;
}
Engine::Task ImageLoading::ResourcesCorou(Engine::Ref<Engine::UIImage> target, std::string resourcePath,
                                          CallBack callBack) {
    return ResourcesLoadCorou(target, std::move(resourcePath), std::move(callBack));
}
Engine::Task ImageLoading::ResourcesCorou(Engine::Ref<Engine::SpriteRenderer> target, std::string resourcePath,
                                          CallBack callBack) {
    return ResourcesLoadCorou(target, std::move(resourcePath), std::move(callBack));
}

std::shared_ptr<Engine::Sprite> ImageLoading::SpriteFromFile(const std::string& absolutePath) {
    // One copy of a picture however many read it: the photograph the finished hand has just written
    // is already on the GPU under its file's name when the grading screen reads it back.
    if (auto shared = Engine::TextureCache::Get().Find(absolutePath)) return WholePicture(std::move(shared));
    auto image = Engine::Image::Load(absolutePath);
    if (!image) return nullptr;  // Image::Load logged the file
    auto texture = Engine::Texture::FromImage(*image, absolutePath);
    if (!texture) {
        Engine::Log::Warning("GameController: no texture could be made for '" + absolutePath + "'");
        return nullptr;
    }
    texture->KeepSourceFile(absolutePath);  // rebuilt from the file: no second copy of its pixels
    return WholePicture(std::move(texture));
}

std::shared_ptr<Engine::Sprite> ImageLoading::SpriteFromFile(const std::string& absolutePath, std::string& error) {
    if (auto shared = Engine::TextureCache::Get().Find(absolutePath)) return WholePicture(std::move(shared));
    auto image = Engine::Image::Load(absolutePath, error);
    if (!image) return nullptr;
    auto texture = Engine::Texture::FromImage(*image, absolutePath);
    if (!texture) {
        error = "no texture could be made for '" + absolutePath + "'";
        return nullptr;
    }
    texture->KeepSourceFile(absolutePath);
    return WholePicture(std::move(texture));
}
