#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "startup/ContentRoot.h"

namespace {

namespace fs = std::filesystem;

// An installed tree (prefix/bin, prefix/share/pinaveli) and a build tree under a temporary folder of
// the case's own (CTest runs the cases side by side).
struct Trees {
    explicit Trees(const std::string& name) : top(fs::temp_directory_path() / ("pinaveli_content_root_" + name)) {
        fs::remove_all(top);
        fs::create_directories(bin);
        fs::create_directories(build / "Templates");
    }
    ~Trees() { fs::remove_all(top); }

    fs::path top;
    fs::path bin = top / "prefix" / "bin";
    fs::path installed = top / "prefix" / "share" / "pinaveli";
    fs::path build = top / "build" / "content";
};

struct Case {
    const char* name;
    const char* installedFolder;  // what exists under share/pinaveli: null for nothing
    bool expectInstalled;
};

class ContentRootCases : public testing::TestWithParam<Case> {};

TEST_P(ContentRootCases, TheInstalledCopyBesideTheExecutableWinsOverTheBuildTree) {
    const Case& c = GetParam();
    Trees trees(c.name);
    if (c.installedFolder) fs::create_directories(trees.installed / c.installedFolder);
    const fs::path found = Pinaveli::ContentRoot::Find(trees.bin, trees.build);
    const fs::path wanted = c.expectInstalled ? trees.installed : trees.build;
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(wanted));
}

INSTANTIATE_TEST_SUITE_P(ContentRoot, ContentRootCases,
                         testing::Values(Case{"NothingInstalled", nullptr, false}, Case{"Installed", "Templates", true},
                                         // A share/pinaveli left behind without its stores is no content to play.
                                         Case{"AnInstalledFolderWithoutStores", "Resources", false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ContentRoot, WithoutAnExecutableFolderTheBuildTreeIsUsed) {
    EXPECT_EQ(Pinaveli::ContentRoot::Find({}, "/built/content"), fs::path("/built/content"));
}

}  // namespace
