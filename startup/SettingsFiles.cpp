/*
 * Loads up to two JSON settings files and settles which content folder is in use. The command-line
 * file is parsed first because it may name the folder, but it is stored last so that its values
 * override the content's. A command-line file that fails to load makes the whole read fail, while
 * a content file that fails is only left out.
 */
#include "startup/SettingsFiles.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"

namespace Pinaveli {

namespace {

// The parsed file, or nothing after one logged error ending in `consequence`.
std::optional<Engine::JsonDocument> ReadOne(const std::filesystem::path& file, const char* consequence) {
    std::string text;
    if (const Engine::FileRead::Result read = Engine::FileRead::Text(file, Engine::FileRead::SETTINGS_LIMIT, text);
        !read.Ok()) {
        Engine::Log::Error(read.error + consequence);
        return std::nullopt;
    }
    Engine::JsonDocument doc = Engine::JsonDocument::Parse(file.string(), std::move(text));
    if (!doc.Ok()) {
        Engine::Log::Error(doc.Error() + consequence);
        return std::nullopt;
    }
    return doc;
}

}  // namespace

bool SettingsFiles::Read(const std::filesystem::path& settingsFile, std::string& contentDir) {
    files.clear();
    // Set before anything can fail, so read() tells that a read was attempted, not that it
    // succeeded.
    done = true;
    std::optional<Engine::JsonDocument> given;
    if (!settingsFile.empty()) {
        given = ReadOne(settingsFile, "; the game does not start with a settings file it cannot use");
        if (!given) return false;
        const nlohmann::json& root = given->Root();
        // A root that is not an object yields end() and so counts as having no "contentDir".
        if (const auto dir = root.is_object() ? root.find("contentDir") : root.end(); dir != root.end()) {
            if (dir->is_string() && !dir->get<std::string>().empty()) {
                std::filesystem::path folder = dir->get<std::string>();
                // For "cfg/game.json", a "contentDir" of "art" becomes "cfg/art"; an absolute
                // folder is taken as it is.
                if (folder.is_relative()) folder = settingsFile.parent_path() / folder;
                contentDir = folder.string();
            } else {
                Engine::Log::Error(Engine::JsonDocument::ErrorText(given->FileName(), "contentDir",
                                                                   "expected a folder name",
                                                                   given->LineOf({"contentDir"})) +
                                   "; the built-in content is used");
            }
        }
    }
    // With an error code, exists() reports a failed check as false instead of throwing.
    std::error_code error;
    const std::filesystem::path shipped = std::filesystem::path(contentDir) / "settings.json";
    // An empty folder must be ruled out, as the path would then be a bare "settings.json" in the
    // working directory.
    if (!contentDir.empty() && std::filesystem::exists(shipped, error))
        if (auto doc = ReadOne(shipped, "; its settings are ignored")) files.push_back(std::move(*doc));
    if (given) files.push_back(std::move(*given));
    return true;
}

}  // namespace Pinaveli
