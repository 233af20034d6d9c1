#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Subsystem.h"
#include "engine/gfx/Texture.h"

namespace Engine {

// Textures by key (usually the file path). A key loads once and is shared while anything holds the
// texture; UnloadUnused frees the entries nobody else references ("unload unreferenced assets").
class TextureCache {
public:
    static TextureCache& Get();
    static SubsystemEntry Subsystem();

    // Loads a PNG or JPEG file, or returns the cached texture. Null (and one log line) on failure.
    std::shared_ptr<Texture> Load(const std::string& path);
    // The cached texture for `key`, or null; loads nothing.
    std::shared_ptr<Texture> Find(const std::string& key) const;
    // Adds a texture made elsewhere (decoded bytes, generated pictures) under `key`.
    void Insert(const std::string& key, std::shared_ptr<Texture> texture);
    // Drops the entry for `key` (its file was written over); whoever holds the texture keeps it.
    void Forget(const std::string& key);

    // Frees every entry held only by the cache; returns how many were freed.
    std::size_t UnloadUnused();
    // Frees what nobody references once this frame's deferred destroys have run: a screen or station
    // that releases memory as it goes is destroyed only at the end of its frame, so its own pictures
    // are still referenced when it asks. `afterwards` (the latest asked for) runs after that unload.
    void UnloadUnusedAfterDestroys(std::function<void()> afterwards = {});
    // The frame loop's turn, after the deferred destroys: runs the unload asked for, if any.
    void RunUnloadAfterDestroys();
    void Clear();
    std::size_t size() const { return entries.size(); }

private:
    std::map<std::string, std::shared_ptr<Texture>> entries;
    bool unloadAfterDestroys = false;
    std::function<void()> afterUnload;
};

}  // namespace Engine
