#pragma once
#include <filesystem>

namespace Engine {

// Where the desktop keeps a user's files, by the XDG base-directory and user-dirs conventions.
// Every lookup reads the environment afresh, so tests can point HOME and XDG_* elsewhere.
class UserFolders {
public:
    // $HOME, else the password database's home, else the temporary folder.
    static std::filesystem::path Home();
    // $XDG_DATA_HOME when absolute, else ~/.local/share.
    static std::filesystem::path DataHome();
    // $XDG_PICTURES_DIR when absolute, else the XDG_PICTURES_DIR line of user-dirs.dirs
    // ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
    static std::filesystem::path Pictures();
};

}  // namespace Engine
