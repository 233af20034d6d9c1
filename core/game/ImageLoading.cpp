#include "core/game/ImageLoading.h"

#include <cstdint>
#include <filesystem>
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

// Shared by the waiting coroutine and the read's completion handler. Each holds a shared_ptr to
// it, so a read that finishes after its coroutine is gone still has somewhere to write.
struct PendingRead {
    bool done = false;
    bool ok = false;
    std::vector<std::uint8_t> bytes;
};

// The texture must not be null, which callers check first. Its size is taken before the pointer is
// moved into the sprite; the pivot is the picture's centre.
std::shared_ptr<Engine::Sprite> WholePicture(std::shared_ptr<Engine::Texture> texture) {
    const Engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, Engine::Sprite::DEFAULT_PIXELS_PER_UNIT);
}

// A screen's call-back must not take the loader (or the frame) down with it.
template <class Target>
void ShowAndCallBack(const Engine::Ref<Target>& target, std::shared_ptr<Engine::Texture> texture,
                     const std::string& path, const ImageLoading::CallBack& callBack) {
    Swallow::Run("GameController: showing the picture '" + path + "' and its call-back", [&] {
        // The sprite is set first, so the call-back finds the new picture in place. A target that
        // is gone skips only the sprite, and the call-back still runs. That can happen from
        // ResourcesLoadCorou, whereas StreamingCorou returns earlier for a lost target.
        if (Target* live = target.Get()) live->SetSprite(WholePicture(std::move(texture)));
        if (callBack) callBack();
    });
}

// The key the picture is shared under: the same file read twice is one texture.
std::string CacheKey(const std::string& relativePath) {
    // The resolved file is used so that different spellings of a path that lead to one file share
    // an entry. The prefix keeps these keys apart from bare file paths.
    const auto file = Engine::StreamingAssets::Resolve(relativePath);
    return "streaming:" + (file ? file->generic_string() : relativePath);
}

// Goes on once the texture's pixels are in (decoded on a worker), and never in the frame it began,
// as a phone's content loads; false when the picture could not be decoded (the loader said why).
Engine::TaskOf<bool> Arrived(std::shared_ptr<Engine::Texture> texture) {
    // A named predicate: GCC 12 mishandles a lambda with captures made inside a co_await expression.
    const std::function<bool()> arrived = [texture] { return !texture->pending(); };
    co_await Engine::Wait::Until(arrived);
    co_return !texture->failed();
}

// A missing or refused file goes the streaming store's way, which says which it was.
Engine::Task NotThere(std::string relativePath) {
    auto read = std::make_shared<PendingRead>();
    const std::function<bool()> arrived = [read] { return read->done; };
    Engine::StreamingAssets::ReadAsync(relativePath, [read](bool ok, std::vector<std::uint8_t>) {
        read->done = true;
        read->ok = ok;
    });
    co_await Engine::Wait::Until(arrived);
    Engine::Log::Warning("GameController: the picture '" + relativePath +
                         "' of the streaming assets could not be read; nothing is shown");
}

// The picture's texture, from the cache or decoded on a worker; null (logged) when it cannot be had.
Engine::TaskOf<std::shared_ptr<Engine::Texture>> StreamingTexture(std::string relativePath) {
    const auto file = Engine::StreamingAssets::Resolve(relativePath);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        co_await NotThere(relativePath);
        co_return nullptr;
    }
    std::shared_ptr<Engine::Texture> texture = Engine::TextureCache::Get().Load(file->string(), CacheKey(relativePath));
    if (!texture) co_return nullptr;  // the cache logged the file
    if (!co_await Arrived(texture)) co_return nullptr;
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
    const auto file = Engine::ResourceStore::Resolve(resourcePath, Engine::ResourceKind::Picture);
    if (!file) {
        // Content loads are asynchronous on the phone: the answer comes in a later frame.
        co_await Engine::Wait::NextFrame();
        Engine::Log::Warning("GameController: no picture '" + resourcePath + "' in the resource store");
        co_return;
    }
    std::shared_ptr<Engine::Texture> texture = Engine::TextureCache::Get().Load(file->generic_string());
    if (!texture) co_return;  // the cache logged the file
    if (!co_await Arrived(texture)) co_return;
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
