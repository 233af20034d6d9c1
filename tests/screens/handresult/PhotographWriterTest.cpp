#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "engine/gfx/Image.h"
#include "screens/handresult/PhotographWriter.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Image;
using GamePlay::PhotographRequest;
using GamePlay::PhotographWriter;
using GamePlay::WrittenPhotograph;

using Testing::MeanDifference;

// Gradients under large blocks: a wrong resize, a flipped picture or a swapped file shows.
Image Scene(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                            static_cast<std::uint8_t>(((x * 4 / w + y * 4 / h) % 2) * 160 + 40), 255});
    return image;
}

struct Files {
    Testing::TempFolder folder{"photograph"};
    PhotographRequest request;
    Files() {
        fs::create_directories(folder / "Screenshots");
        fs::create_directories(folder / "Thumbnails");
        request.id = 7;
        request.photoPath = (folder / "Screenshots" / "screenshot_7.jpg").string();
        request.thumbnailPath = (folder / "Thumbnails" / "screenshot_7.jpg").string();
        request.thumbnailWidth = 54;
        request.thumbnailHeight = 96;
        request.shownWidth = 97;
        request.shownHeight = 172;
    }
    bool LeftoverTemporaries() const {
        for (const auto& entry : fs::recursive_directory_iterator(folder.path))
            if (entry.path().extension() == ".part") return true;
        return false;
    }
};

bool Mentions(const WrittenPhotograph& written, const std::string& text) {
    return std::ranges::any_of(written.warnings,
                               [&](const std::string& w) { return w.find(text) != std::string::npos; });
}

// Written on its thread: the photograph, its thumbnail and the capture to show are all the same
// picture at their own sizes, and nothing is left under a temporary name.
TEST(PhotographWriter, WritesThePhotographAndItsThumbnailAndKeepsTheShownSize) {
    Files files;
    const Image frame = Scene(270, 480);
    PhotographWriter writer;
    writer.Start(frame, files.request);
    EXPECT_TRUE(writer.busy());
    const WrittenPhotograph written = writer.Take();
    EXPECT_FALSE(writer.busy());
    EXPECT_TRUE(written.saved);
    EXPECT_TRUE(written.thumbnailSaved);
    EXPECT_TRUE(written.warnings.empty());

    const auto photo = Image::LoadJpg(files.request.photoPath);
    const auto thumbnail = Image::LoadJpg(files.request.thumbnailPath);
    ASSERT_TRUE(photo && thumbnail);
    EXPECT_LT(MeanDifference(*photo, frame), 4) << "the photograph is the frame";
    EXPECT_LT(MeanDifference(*thumbnail, frame.Resized(54, 96)), 5) << "the thumbnail is the frame made small";
    ASSERT_EQ(written.shown.width(), 97);
    ASSERT_EQ(written.shown.height(), 172);
    EXPECT_LT(MeanDifference(written.shown, photo->Resized(97, 172)), 4)
        << "the kept capture is the photograph made small";
    EXPECT_FALSE(files.LeftoverTemporaries());
}

// What cannot be written costs only what it must: never a photograph written over, never a thumbnail
// without its photograph, and the capture to show is made all the same.
TEST(PhotographWriter, WhatCannotBeWrittenIsReportedAndNothingIsWrittenOver) {
    struct Case {
        const char* name;
        bool photoThere;          // a photograph already holds the name
        bool photoFolderBlocked;  // a file where the folder should be
        bool thumbnailFolderBlocked;
        bool saved, thumbnailSaved;
        const char* named;  // what the warning names
    };
    for (const Case c : {Case{"PhotographAlreadyThere", true, false, false, false, false, "already holds"},
                         Case{"NoPhotographFolder", false, true, false, false, false, "screenshot_7.jpg"},
                         Case{"NoThumbnailFolder", false, false, true, true, false, "thumbnail 7"}}) {
        SCOPED_TRACE(c.name);
        Files files;
        const std::string earlier = "an earlier photograph";
        if (c.photoThere) files.folder.Write("Screenshots/screenshot_7.jpg", earlier);
        if (c.photoFolderBlocked) {
            fs::remove_all(files.folder / "Screenshots");
            files.folder.Write("Screenshots", "not a folder");
        }
        if (c.thumbnailFolderBlocked) {
            fs::remove_all(files.folder / "Thumbnails");
            files.folder.Write("Thumbnails", "not a folder");
        }
        const WrittenPhotograph written = PhotographWriter::Write(Scene(90, 160), files.request);
        EXPECT_EQ(written.saved, c.saved);
        EXPECT_EQ(written.thumbnailSaved, c.thumbnailSaved);
        EXPECT_TRUE(Mentions(written, c.named));
        EXPECT_EQ(written.shown.width(), 97) << "the capture to show is made all the same";
        if (c.photoThere) {
            EXPECT_EQ(Testing::ReadFile(files.request.photoPath), earlier);
        }
        if (!c.saved) {
            std::error_code error;
            EXPECT_FALSE(fs::exists(files.request.thumbnailPath, error)) << "no thumbnail of nothing";
        }
        EXPECT_FALSE(files.LeftoverTemporaries());
    }
}

// A game killed while the thread writes must never leave a photograph's name on a picture cut short:
// whenever the file is there at all, it is whole. A temporary left by a killed write is written over.
TEST(PhotographWriter, ThePhotographsNameOnlyEverHoldsTheWholeFile) {
    Files files;
    files.folder.Write("Screenshots/screenshot_7.jpg.part", "cut short by a kill");
    PhotographWriter writer;
    writer.Start(Scene(1080, 1920), files.request);
    std::set<std::uintmax_t> sizesSeen;
    while (!writer.ready()) {
        std::error_code error;
        if (const std::uintmax_t size = fs::file_size(files.request.photoPath, error); !error) sizesSeen.insert(size);
    }
    const WrittenPhotograph written = writer.Take();
    ASSERT_TRUE(written.saved);
    const std::uintmax_t whole = fs::file_size(files.request.photoPath);
    for (const std::uintmax_t size : sizesSeen) EXPECT_EQ(size, whole) << "a part of the photograph under its name";
    EXPECT_TRUE(Image::LoadJpg(files.request.photoPath));
    EXPECT_FALSE(files.LeftoverTemporaries());
}

}  // namespace
