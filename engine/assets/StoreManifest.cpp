/*
 * Loads the alias list of a content folder and answers lookups in it. Read goes through file, JSON
 * text and entries in turn, and the first problem ends it with an error text and no aliases.
 * StoredAs then only searches the finished map.
 */
#include "engine/assets/StoreManifest.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/assets/JsonDocument.h"
#include "engine/platform/FileRead.h"

namespace Engine {

StoreManifest StoreManifest::Read(const std::filesystem::path& root) {
    StoreManifest manifest;
    const std::filesystem::path file = root / FILE_NAME;
    const std::string name = file.generic_string();
    std::error_code ec;
    // With an error code, exists doesn't throw; if the check itself fails it returns false, so
    // that counts as missing too.
    if (!std::filesystem::exists(file, ec)) {
        manifest.missing = true;
        return manifest;
    }
    std::string text;
    if (const FileRead::Result read = FileRead::Text(file, FileRead::DATA_LIMIT, text); !read.Ok()) {
        manifest.error = read.error;
        return manifest;
    }
    const JsonDocument document = JsonDocument::Parse(name, std::move(text));
    if (!document.Ok()) {
        manifest.error = document.Error();
        return manifest;
    }
    // Drops the entries gathered so far, so a broken list is never half used. The parts are joined
    // with dots: "aliases" and "a.png" give "aliases.a.png".
    auto fail = [&](const std::vector<std::string>& where, const std::string& message) {
        std::string key;
        for (const std::string& part : where) key += (key.empty() ? "" : ".") + part;
        manifest.error = JsonDocument::ErrorText(name, key, message, document.LineOf(where));
        manifest.aliases.clear();
        return manifest;
    };
    const nlohmann::json& top = document.Root();
    if (!top.is_object() || !top.contains("aliases") || !top["aliases"].is_object())
        return fail({"aliases"}, "expected an object of path: stored file");
    // Entries are checked singly here; whether a target is also a key can only be told once all
    // are in.
    for (auto it = top["aliases"].begin(); it != top["aliases"].end(); ++it) {
        if (!it->is_string()) return fail({"aliases", it.key()}, "expected the path of the stored file");
        const std::string target = it->get<std::string>();
        if (const auto problem = AssetPath::Problem(it.key())) return fail({"aliases", it.key()}, *problem);
        if (const auto problem = AssetPath::Problem(target)) return fail({"aliases", it.key()}, *problem);
        manifest.aliases.emplace(it.key(), target);
    }
    // One step only: a stored file is a real file, so a lookup never walks a chain (or a loop).
    for (const auto& [path, target] : manifest.aliases)
        if (manifest.aliases.count(target))
            return fail({"aliases", path}, "names '" + target + "', which is itself listed as stored elsewhere");
    return manifest;
}

const std::string* StoreManifest::StoredAs(std::string_view relativePath) const {
    // The match is on the exact text. The pointer leads into the map, so it must not outlive the
    // manifest.
    const auto found = aliases.find(relativePath);
    return found == aliases.end() ? nullptr : &found->second;
}

}  // namespace Engine
