#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/SpriteSource.h"

namespace Engine {

class Sprite;
class AudioClip;

// Pictures and sounds of the resource store by path without extension ("UI/Buttons/Pink"), the way
// templates and data assets name them. Textures are shared through the texture cache; every picture's
// pivot is its centre at 100 pixels per unit.
class SpriteStore {
public:
    // Null with one warning naming the path when there is no such picture.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // The same for streaming-assets files by relative path with extension ("Hand/1/Finger.png").
    static std::shared_ptr<Sprite> LoadStreaming(std::string_view relativePath);
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    // For template fields: the same, as an optional.
    static std::optional<std::shared_ptr<Sprite>> LoadForField(const std::string& path);
    // For widgets that load what they show when they show it: the picture is looked up now, so a
    // wrong path is still reported while the template is read, and decoded on first need.
    static std::optional<SpriteSource> SourceForField(const std::string& path);
};

}  // namespace Engine
