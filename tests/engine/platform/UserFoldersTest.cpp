// Where the persistent data folder and the photo gallery live on the desktop.
#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/UserFolders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::DataFolder;
using Engine::UserFolders;
using Testing::ScopedEnvironment;
using Testing::TempFolder;

// Gives each test a home folder of its own, so that the folder lookups depend on nothing but what
// the test sets up.
class UserFoldersTest : public testing::Test {
protected:
    void SetUp() override {
        // HOME points into the temporary folder and the XDG variables get null, so the settings of
        // the machine running the tests cannot decide the results.
        environment.Set("HOME", home.path.c_str());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
            environment.Set(name, nullptr);
    }
    // The override is static and would leak into the next test; an empty path takes it off again.
    void TearDown() override { DataFolder::SetOverride({}); }

    // Declared before `environment`, so it is destroyed after it and the folder outlives the
    // object that set HOME to it.
    TempFolder home{"home"};
    ScopedEnvironment environment;
};

// Climbs the order of precedence from the bottom: each step sets a stronger source and leaves the
// weaker ones in place. With a relative XDG_DATA_HOME the result stays at .local/share.
TEST_F(UserFoldersTest, TheDataFolderIsTheOverrideThenXdgDataHomeThenLocalShare) {
    EXPECT_EQ(DataFolder::Path(), home / ".local/share/pinaveli");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/pinaveli")) << "created on demand";

    environment.Set("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(DataFolder::Path(), home / ".local/share/pinaveli");

    environment.Set("XDG_DATA_HOME", (home / "xdg-data").c_str());
    EXPECT_EQ(DataFolder::Path(), home / "xdg-data/pinaveli");

    // The override is used exactly as given, without the "pinaveli" that is appended to
    // XDG_DATA_HOME.
    DataFolder::SetOverride(home / "from-command-line" / "deep");
    EXPECT_EQ(DataFolder::Path(), home / "from-command-line/deep");
    EXPECT_TRUE(std::filesystem::is_directory(home / "from-command-line/deep"));

    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), home / "xdg-data/pinaveli");
}

TEST_F(UserFoldersTest, AnUnusableDataFolderIsLoggedNotFatal) {
    Testing::LogCapture log;
    // A file under the wanted name prevents the folder from being created. The path is still
    // returned, with one error naming it.
    home.Write("occupied", "a file where the folder should be");
    DataFolder::SetOverride(home / "occupied");
    EXPECT_EQ(DataFolder::Path(), home / "occupied");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("occupied"), std::string::npos);
}

// The lines xdg-user-dirs-update writes, and what the pictures folder then is.
struct PicturesCase {
    const char* name;
    const char* userDirsLine;  // null: no user-dirs.dirs at all
    const char* expectedUnderHome;
};

void PrintTo(const PicturesCase& c, std::ostream* out) { *out << c.name; }

// The base fixture is a plain Test, so the parameter support has to be mixed in through
// WithParamInterface.
class PicturesFolder : public UserFoldersTest, public testing::WithParamInterface<PicturesCase> {};

TEST_P(PicturesFolder, FollowsUserDirs) {
    // The comment and the desktop entry come first, so the lookup must skip lines that do not
    // concern it.
    if (GetParam().userDirsLine)
        home.Write(".config/user-dirs.dirs",
                   std::string("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n") +
                       GetParam().userDirsLine + "\n");
    EXPECT_EQ(UserFolders::Pictures(), home / GetParam().expectedUnderHome);
}

// A value of "$HOME/" names the home folder itself and counts as no pictures folder, giving
// "Pictures"; "$HOME/Bilder" gives home/Bilder.
INSTANTIATE_TEST_SUITE_P(
    Lines, PicturesFolder,
    testing::Values(PicturesCase{"NoFile", nullptr, "Pictures"},
                    PicturesCase{"HomeRelative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Bilder"},
                    PicturesCase{"Indented", "  XDG_PICTURES_DIR=\"$HOME/Media/Photos\"", "Media/Photos"},
                    PicturesCase{"DisabledMeansDefault", "XDG_PICTURES_DIR=\"$HOME/\"", "Pictures"},
                    PicturesCase{"OtherKeysOnly", "XDG_MUSIC_DIR=\"$HOME/Music\"", "Pictures"}),
    [](const testing::TestParamInfo<PicturesCase>& info) { return std::string(info.param.name); });

TEST_F(UserFoldersTest, PicturesFolderFromAbsoluteLinesAndTheEnvironment) {
    TempFolder elsewhere{"pictures"};
    home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + (elsewhere / "Fotos").string() + "\"\n");
    EXPECT_EQ(UserFolders::Pictures(), elsewhere / "Fotos");

    // The new config folder has no user-dirs.dirs, so the result falls back to home/Pictures
    // although the old file still names "Fotos".
    environment.Set("XDG_CONFIG_HOME", (home / "other-config").c_str());
    EXPECT_EQ(UserFolders::Pictures(), home / "Pictures") << "user-dirs.dirs is read from XDG_CONFIG_HOME";

    // The variable outranks the file and its path is taken unchanged.
    environment.Set("XDG_PICTURES_DIR", (elsewhere / "Direct").c_str());
    EXPECT_EQ(UserFolders::Pictures(), elsewhere / "Direct");
}

}  // namespace
