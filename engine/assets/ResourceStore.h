#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonDocument.h"

namespace Engine {

enum class ResourceKind { Any, Data, Picture, Sound };

// The packaged resource store: a folder tree whose assets are named by path without extension.
// "CustomerDataSO/3" is the data asset CustomerDataSO/3.json, "Stencils/2/Stencil" the picture
// Stencils/2/Stencil.png, "Sounds/UI" the clip Sounds/UI.wav (or .ogg). The root comes from the
// settings at start-up; nothing is found before it is set. A path that could leave the root is
// refused with a logged error. A path that names nothing is not an error: the caller decides.
// Pictures that are the same are stored once: the root's manifest (StoreManifest) says which file
// holds the others, and Resolve follows it, so callers never see the difference.
class ResourceStore {
public:
    // Also reads the root's manifest; a broken one is logged (file, key, line) and ignored.
    static void SetRoot(const std::filesystem::path& root);
    // The root holds a readable manifest (the built content always does).
    static bool HasManifest();
    static std::filesystem::path Root();

    // The file `path` names for `kind`; for Any, the first of data, picture, sound that exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, ResourceKind kind = ResourceKind::Any);
    static bool Exists(std::string_view path, ResourceKind kind = ResourceKind::Any);
    // The text of the data asset at `path`.
    static std::optional<std::string> LoadText(std::string_view path);
    // The bytes of the file `path` names for `kind` (pictures and sounds, for their decoders).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path, ResourceKind kind);
    // The parsed data asset at `path`. Missing() when there is none; a file that cannot be read
    // or parsed gives a failed document whose error names the file (and line), and is logged.
    static JsonDocument LoadJson(std::string_view path);
};

}  // namespace Engine
