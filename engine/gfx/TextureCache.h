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
//
// While the picture loader has workers (the game always does), Load answers at once with a pending
// texture of the picture's size, read from the file's header, and the pixels follow from a worker
// a frame or so later; until then the texture draws nothing. LoadNow is for whoever needs the
// pixels on the spot.
class TextureCache {
public:
    static TextureCache& Get();
    static SubsystemEntry Subsystem();

    // Loads a PNG or JPEG file, or returns the cached texture. Null (and one log line) when the file
    // cannot be read; a file that cannot be decoded says so when its turn comes, and its texture
    // stays empty (and is read again by the next Load).
    std::shared_ptr<Texture> Load(const std::string& path);
    // The same, cached under `key` instead of the path.
    std::shared_ptr<Texture> Load(const std::string& path, const std::string& key);
    // As Load, with the pixels there when it returns (decoded here, or waited for if on their way).
    std::shared_ptr<Texture> LoadNow(const std::string& path);
    // The cached texture for `key`, or null; loads nothing.
    std::shared_ptr<Texture> Find(const std::string& key) const;
    // Adds a texture made elsewhere (decoded bytes, generated pictures) under `key`.
    void Insert(const std::string& key, std::shared_ptr<Texture> texture);
    // Drops the entry for `key` (its file was written over); whoever holds the texture keeps it.
    void Forget(const std::string& key);

    // Frees every entry held only by the cache; returns how many were freed. A picture still being
    // decoded goes too: its worker owns the pixels it is filling, and they are dropped when done.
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
    std::shared_ptr<Texture> Decoded(const std::string& path, const std::string& key);

    std::map<std::string, std::shared_ptr<Texture>> entries;
    bool unloadAfterDestroys = false;
    std::function<void()> afterUnload;
};

}  // namespace Engine
