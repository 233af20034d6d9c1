/*
 * Chooses the content folder from where the executable lies. Find takes the installed folder only
 * if HoldsContent sees a Templates folder in it, and otherwise returns the build tree's path
 * without checking it.
 */
#include "startup/ContentRoot.h"

#include <system_error>

#ifndef PINAVELI_INSTALLED_CONTENT
#define PINAVELI_INSTALLED_CONTENT "../share/pinaveli"
#endif

namespace Pinaveli {

bool ContentRoot::HoldsContent(const std::filesystem::path& folder) {
    // With an error code, a folder that is absent or unreadable counts as holding no content
    // instead of throwing.
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "Templates", ec);
}

std::filesystem::path ContentRoot::Find(const std::filesystem::path& executableFolder,
                                        const std::filesystem::path& buildTreeContent) {
    if (!executableFolder.empty()) {
        // With the default above, /usr/bin gives /usr/share/pinaveli.
        const std::filesystem::path installed = (executableFolder / PINAVELI_INSTALLED_CONTENT).lexically_normal();
        if (HoldsContent(installed)) return installed;
    }
    return buildTreeContent;
}

std::filesystem::path ContentRoot::ExecutableFolder(const std::string& argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    if (argv0.empty()) return {};
    return std::filesystem::absolute(argv0, ec).parent_path();
}

}  // namespace Pinaveli
