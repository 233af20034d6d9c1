/*
 * Keeps one shared texture per key and decides whether a picture is decoded at once or handed to
 * the loader's workers. Load returns a cached, pending or freshly decoded texture, and LoadNow
 * builds on it by waiting for the pixels. Unloading goes by reference count, either directly or
 * put off until RunUnloadAfterDestroys.
 */
#include "engine/gfx/TextureCache.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/PictureHeader.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/platform/FileRead.h"

namespace Engine {

TextureCache& TextureCache::Get() { return SubsystemSlot<TextureCache>::Get(); }

SubsystemEntry TextureCache::Subsystem() { return SubsystemSlot<TextureCache>::Entry("textures"); }

std::shared_ptr<Texture> TextureCache::Load(const std::string& path) { return Load(path, path); }

std::shared_ptr<Texture> TextureCache::Load(const std::string& path, const std::string& key) {
    if (auto found = Find(key)) {
        if (!found->failed()) return found;
        entries.erase(key);  // a picture that could not be decoded is tried, and reported, again
    }
    PictureLoader& loader = PictureLoader::Get();
    // Without workers nobody would fill a pending texture, so the file is decoded here.
    if (loader.workers() == 0) return Decoded(path, key);
    std::vector<std::uint8_t> head;
    if (const FileRead::Result read = FileRead::Head(path, PictureHeader::HEAD_BYTES, head); !read.Ok()) {
        Log::Error("Image: " + read.error);  // what the decoder says of a file it cannot read
        return nullptr;
    }
    const std::optional<PictureHeader> header = PictureHeader::Read(head);
    // Not a picture whose size can be read: the decoder says why, in its own words, at once.
    if (!header) return Decoded(path, key);
    auto texture = Texture::Pending(header->width, header->height, key, path);
    // Cached while still pending, so a second Load of the key shares this texture instead of
    // requesting the file again.
    entries[key] = texture;
    loader.Request(texture, path);
    return texture;
}

std::shared_ptr<Texture> TextureCache::LoadNow(const std::string& path) {
    auto texture = Load(path);
    if (texture && texture->pending()) PictureLoader::Get().Finish(*texture);
    // A failed texture becomes null for the caller but stays cached until the next Load of its key
    // drops it.
    return texture && !texture->failed() ? texture : nullptr;
}

std::shared_ptr<Texture> TextureCache::Decoded(const std::string& path, const std::string& key) {
    auto image = Image::Load(path);
    if (!image) return nullptr;
    auto texture = Texture::FromImage(*image, key);
    if (texture) texture->KeepSourceFile(path);  // rebuilt from the file, no copy held in memory
    if (texture) entries[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::Find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second;
}

void TextureCache::Insert(const std::string& key, std::shared_ptr<Texture> texture) {
    if (texture) entries[key] = std::move(texture);
}

void TextureCache::Forget(const std::string& key) { entries.erase(key); }

std::size_t TextureCache::UnloadUnused() {
    std::size_t freed = 0;
    for (auto it = entries.begin(); it != entries.end();) {
        // A count of 1 is the map's own reference, so nobody else holds the texture.
        if (it->second.use_count() == 1) {
            it = entries.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

void TextureCache::UnloadUnusedAfterDestroys(std::function<void()> afterwards) {
    unloadAfterDestroys = true;
    // A later request without a callback leaves the earlier callback in place.
    if (afterwards) afterUnload = std::move(afterwards);
}

void TextureCache::RunUnloadAfterDestroys() {
    if (!unloadAfterDestroys) return;
    // The flag and the callback are both cleared before the callback runs, so a request made
    // inside it survives for the next turn.
    unloadAfterDestroys = false;
    UnloadUnused();
    if (auto then = std::exchange(afterUnload, nullptr)) then();
}

// Also cancels an unload still waiting; its callback is dropped without being run.
void TextureCache::Clear() {
    entries.clear();
    unloadAfterDestroys = false;
    afterUnload = nullptr;
}

}  // namespace Engine
