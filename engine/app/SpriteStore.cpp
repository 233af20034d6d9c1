/*
 * Turns content paths into sprites and audio clips in two steps: a store resolves the path to a
 * file, then the texture cache or the audio device loads it. A path that does not resolve is
 * logged here and gives null or an empty optional.
 */
#include "engine/app/SpriteStore.h"

#include "engine/assets/ResourceStore.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"

namespace Engine {
namespace {
// Gives null without a warning of its own when the cache returns no texture. The sprite is named
// after the path that was asked for, not the resolved file.
std::shared_ptr<Sprite> FromFile(const std::string& file, std::string_view name) {
    auto texture = TextureCache::Get().Load(file);
    if (!texture) return nullptr;
    auto sprite = Sprite::Create(std::move(texture));
    sprite->SetName(std::string(name));
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> SpriteStore::Load(std::string_view path) {
    const auto file = ResourceStore::Resolve(path, ResourceKind::Picture);
    if (!file) {
        Log::Warning("no picture at resource path '" + std::string(path) + "'");
        return nullptr;
    }
    return FromFile(file->string(), path);
}

std::shared_ptr<Sprite> SpriteStore::LoadStreaming(std::string_view relativePath) {
    const auto file = StreamingAssets::Resolve(relativePath);
    if (!file) {
        Log::Warning("no streaming asset '" + std::string(relativePath) + "'");
        return nullptr;
    }
    return FromFile(file->string(), relativePath);
}

// Needs a current audio device; without one the result is null and the same warning, even if the
// file exists.
std::shared_ptr<AudioClip> SpriteStore::LoadClip(std::string_view path) {
    AudioDevice* device = AudioDevice::Current();
    const auto file = ResourceStore::Resolve(path, ResourceKind::Sound);
    if (!device || !file) {
        Log::Warning("no sound at resource path '" + std::string(path) + "'");
        return nullptr;
    }
    return device->LoadClip(*file);
}

// Turns null into an empty optional, so an optional with a value holds a real sprite.
std::optional<std::shared_ptr<Sprite>> SpriteStore::LoadForField(const std::string& path) {
    auto sprite = Load(path);
    if (!sprite) return std::nullopt;
    return sprite;
}

std::optional<SpriteSource> SpriteStore::SourceForField(const std::string& path) {
    if (!ResourceStore::Resolve(path, ResourceKind::Picture)) {
        Log::Warning("no picture at resource path '" + path + "'");
        return std::nullopt;
    }
    // The lambda captures nothing; the path is stored beside it and handed in when the picture is
    // wanted, so nothing is decoded here.
    return SpriteSource{path, [](const std::string& named) { return Load(named); }};
}

}  // namespace Engine
