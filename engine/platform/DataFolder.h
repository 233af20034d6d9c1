#pragma once
#include <filesystem>

namespace Engine {

// The persistent data folder: the preference store, the saved photographs and the analytics log.
class DataFolder {
public:
    // The folder given on the command line (--data-dir); an empty path goes back to the default.
    static void SetOverride(const std::filesystem::path& folder);
    // The override, else $XDG_DATA_HOME/pinaveli, else ~/.local/share/pinaveli; created when
    // missing (a failure to create it is logged, and the path is returned all the same).
    static std::filesystem::path Path();
};

}  // namespace Engine
