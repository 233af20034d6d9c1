/*
 * Saves byte buffers through the gallery into a temporary folder and checks where they land, what
 * is logged and which names are refused. The gallery's root override is shared static state: the
 * fixture sets it before each test and clears it afterwards, and tests of the environment lookup
 * clear it first because it outranks the variables. Results are read back from the disk, mostly by
 * listing the files under the temporary folder.
 */
#include "engine/platform/PhotoGallery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::PhotoGallery;
using Testing::LogCapture;
using Testing::ReadFile;
using Testing::TempFolder;

// Holds zero and 0xff bytes, so a save that stopped at a zero or converted text would not match
// when read back.
const std::vector<std::uint8_t> JPEG_BYTES = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0xff, 0xd9};

class PhotoGalleryTest : public testing::Test {
protected:
    // The Pictures folder does not exist yet; a successful save has to create it and the album
    // inside it.
    void SetUp() override { PhotoGallery::SetRootOverride(root / "Pictures"); }
    // An empty path means no override. Without this the next test in the process would inherit a
    // root in this test's folder.
    void TearDown() override { PhotoGallery::SetRootOverride({}); }

    // Every file under the temporary folder, as paths relative to it.
    std::vector<std::string> Files() const {
        // Only regular files are listed, so empty album folders do not count. Directory iteration
        // has no fixed order, so sort the result before comparing more than one file.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path))
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root.path).string());
        return files;
    }

    TempFolder root{"gallery"};
};

TEST_F(PhotoGalleryTest, SavesTheBytesInTheAlbumFolder) {
    ASSERT_TRUE(PhotoGallery::SaveImage(JPEG_BYTES, "Pinaveli", "PinaveliScreenshot7.jpg"));
    EXPECT_EQ(Files(), std::vector<std::string>{"Pictures/Pinaveli/PinaveliScreenshot7.jpg"});
    EXPECT_EQ(ReadFile(root / "Pictures/Pinaveli/PinaveliScreenshot7.jpg"),
              std::string(JPEG_BYTES.begin(), JPEG_BYTES.end()));

    // Three bytes over the earlier thirteen: any tail of the old picture would show up in the
    // comparison. It also shows that the bytes need not be a real JPEG.
    const std::vector<std::uint8_t> newer = {1, 2, 3};
    ASSERT_TRUE(PhotoGallery::SaveImage(newer, "Pinaveli", "PinaveliScreenshot7.jpg"));
    EXPECT_EQ(ReadFile(root / "Pictures/Pinaveli/PinaveliScreenshot7.jpg"), "\x01\x02\x03");
    EXPECT_EQ(Files().size(), 1u) << "replaced in place, no partial file left behind";
}

TEST_F(PhotoGalleryTest, WithoutAnOverrideTheAlbumGoesUnderTheUsersPictures) {
    PhotoGallery::SetRootOverride({});
    Testing::ScopedEnvironment environment;
    environment.Set("XDG_PICTURES_DIR", (root / "Fotos").c_str());
    EXPECT_EQ(PhotoGallery::Root(), root / "Fotos");
    ASSERT_TRUE(PhotoGallery::SaveImage(JPEG_BYTES, "Pinaveli", "PinaveliScreenshot1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(root / "Fotos/Pinaveli/PinaveliScreenshot1.jpg"));
}

TEST_F(PhotoGalleryTest, TheEnvironmentCanStandInForTheUsersPictures) {
    PhotoGallery::SetRootOverride({});
    Testing::ScopedEnvironment environment;
    environment.Set("XDG_PICTURES_DIR", (root / "Fotos").c_str());
    // Both variables are set, so this shows which one wins. The full order is the override, then
    // ROOT_ENVIRONMENT if it is an absolute path, then XDG_PICTURES_DIR. Root() follows each
    // change, so its answer must not be cached.
    environment.Set(PhotoGallery::ROOT_ENVIRONMENT, (root / "Kept").c_str());
    EXPECT_EQ(PhotoGallery::Root(), root / "Kept");
    environment.Set(PhotoGallery::ROOT_ENVIRONMENT, "relative/ignored");
    EXPECT_EQ(PhotoGallery::Root(), root / "Fotos");
    PhotoGallery::SetRootOverride(root / "Override");
    EXPECT_EQ(PhotoGallery::Root(), root / "Override");
}

// A folder the player's disk refuses is not the game's fault: one warning naming the picture.
TEST_F(PhotoGalleryTest, AnAlbumThatCannotBeMadeIsOneWarningNamingTheFile) {
    // A regular file now occupies the root's path, so no album folder can be created beneath it.
    // The temporary stream closes at the end of the statement, before the save runs.
    std::ofstream(root / "Pictures") << "a file where the folder should be";
    LogCapture log;
    EXPECT_FALSE(PhotoGallery::SaveImage(JPEG_BYTES, "Pinaveli", "PinaveliScreenshot4.jpg"));
    // front() is evaluated only when the expectation fails, and then the list is not empty.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("PinaveliScreenshot4.jpg"), std::string::npos) << log.warnings[0];
}

struct RefusedName {
    const char* album;
    const char* fileName;
};

// Takes the temporary root from the gallery fixture and adds one refused name per test instance.
class PhotoGalleryRefuses : public PhotoGalleryTest, public testing::WithParamInterface<RefusedName> {};

TEST_P(PhotoGalleryRefuses, NamesThatCouldLeaveTheAlbum) {
    LogCapture log;
    EXPECT_FALSE(PhotoGallery::SaveImage(JPEG_BYTES, GetParam().album, GetParam().fileName));
    // The listing covers the parent of Pictures too. If "../escape.jpg" were joined unchecked it
    // would land in Pictures, and album ".." would put photo.jpg beside Pictures; both would be
    // found here.
    EXPECT_TRUE(Files().empty()) << Files().front();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(GetParam().fileName), std::string::npos) << log.errors[0];
}

// Either part can be the bad one, so album and file name are each varied against a good partner.
// An absolute name such as "/abs.jpg" matters because joining it with std::filesystem's / discards
// the folder on the left.
INSTANTIATE_TEST_SUITE_P(Names, PhotoGalleryRefuses,
                         testing::Values(RefusedName{"Pinaveli", "../escape.jpg"}, RefusedName{"Pinaveli", ".."},
                                         RefusedName{"Pinaveli", "sub/dir.jpg"}, RefusedName{"Pinaveli", "/abs.jpg"},
                                         RefusedName{"Pinaveli", "back\\slash.jpg"}, RefusedName{"Pinaveli", ""},
                                         RefusedName{"Pinaveli", "new\nline.jpg"}, RefusedName{"..", "photo.jpg"},
                                         RefusedName{"a/../..", "photo.jpg"}, RefusedName{"", "photo.jpg"}));

}  // namespace
