#pragma once
#include <filesystem>
#include <string>

namespace Pinaveli {

// Where the game's content stores (Resources/, StreamingAssets/, Templates/, settings.json) are
// before the settings have their say: the installed copy beside the executable (bin/pinaveli ->
// share/pinaveli) when there is one, else the build tree's, which the game was built against. A
// --settings file's "contentDir" still replaces either (SettingsFiles).
class ContentRoot {
public:
    static std::filesystem::path Find(const std::filesystem::path& executableFolder,
                                      const std::filesystem::path& buildTreeContent);
    // The folder of the running executable (argv[0]'s, should the system not say).
    static std::filesystem::path ExecutableFolder(const std::string& argv0);
    // Whether `folder` holds content stores at all.
    static bool HoldsContent(const std::filesystem::path& folder);
};

}  // namespace Pinaveli
