#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// The list a content store keeps beside its files: every path that has no file of its own name is
// listed here with the file that holds it. Pictures that are byte for byte the same are stored once
// ("ResultHandUI/Glow/2.png" -> "Hand/2/Glow.webp"), and a picture the game names as PNG may be stored
// as WebP ("Hand/2/Glow.png" -> "Hand/2/Glow.webp"). Paths are relative to the store's root and carry
// their extension. A store without the file is a plain folder: every path is its own file.
class StoreManifest {
public:
    static constexpr const char* FILE_NAME = "manifest.json";

    // Reads `root`/manifest.json. A missing file gives an empty manifest that says Missing(); a file
    // that cannot be read or is broken gives an empty manifest whose Error() names the file, the key
    // and the line. Either way lookups go on by plain paths.
    static StoreManifest Read(const std::filesystem::path& root);

    // The file `relativePath` is stored under, or null when it is stored under its own name.
    const std::string* StoredAs(std::string_view relativePath) const;
    std::size_t AliasCount() const { return aliases.size(); }
    bool Missing() const { return missing; }
    const std::string& Error() const { return error; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> aliases;
    bool missing = false;
    std::string error;
};

}  // namespace Engine
