#include "engine/platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/platform/FileRead.h"

namespace Engine {
namespace {

// XDG says relative values are to be ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures", the value either absolute or
// starting with $HOME; the file is written by xdg-user-dirs-update and is shell-quoted.
std::filesystem::path PicturesFromUserDirs(const std::filesystem::path& home) {
    std::filesystem::path config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) config = home / ".config";
    std::string text;
    // A few hundred bytes when written by the tool; anything else is not worth waiting for.
    if (!FileRead::Text(config / "user-dirs.dirs", FileRead::SETTINGS_LIMIT, text).Ok()) return {};
    std::istringstream in(text);
    std::string line;
    const std::string prefix = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
        std::string value = line.substr(start + prefix.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            // "$HOME/" alone means the home folder itself, which the tool writes when a folder is disabled.
            if (rest.empty()) return {};
            return home / rest;
        }
        std::filesystem::path path(value);
        if (path.is_absolute()) return path;
    }
    return {};
}

}  // namespace

std::filesystem::path UserFolders::Home() {
    if (std::filesystem::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    std::error_code error;
    return std::filesystem::temp_directory_path(error);
}

std::filesystem::path UserFolders::DataHome() {
    if (std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data;
    return Home() / ".local" / "share";
}

std::filesystem::path UserFolders::Pictures() {
    if (std::filesystem::path pictures = AbsoluteFromEnvironment("XDG_PICTURES_DIR"); !pictures.empty())
        return pictures;
    const std::filesystem::path home = Home();
    if (std::filesystem::path pictures = PicturesFromUserDirs(home); !pictures.empty()) return pictures;
    return home / "Pictures";
}

}  // namespace Engine
