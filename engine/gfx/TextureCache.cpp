#include "engine/gfx/TextureCache.h"

#include <iterator>
#include <utility>

namespace Engine {

TextureCache& TextureCache::Get() { return SubsystemSlot<TextureCache>::Get(); }

SubsystemEntry TextureCache::Subsystem() { return SubsystemSlot<TextureCache>::Entry("textures"); }

std::shared_ptr<Texture> TextureCache::Load(const std::string& path) {
    if (auto found = Find(path)) return found;
    auto image = Image::Load(path);
    if (!image) return nullptr;
    auto texture = Texture::FromImage(*image, path);
    if (texture) texture->KeepSourceFile(path);  // rebuilt from the file, no copy held in memory
    if (texture) entries[path] = texture;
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
    if (afterwards) afterUnload = std::move(afterwards);
}

void TextureCache::RunUnloadAfterDestroys() {
    if (!unloadAfterDestroys) return;
    unloadAfterDestroys = false;
    UnloadUnused();
    if (auto then = std::exchange(afterUnload, nullptr)) then();
}

void TextureCache::Clear() {
    entries.clear();
    unloadAfterDestroys = false;
    afterUnload = nullptr;
}

}  // namespace Engine
