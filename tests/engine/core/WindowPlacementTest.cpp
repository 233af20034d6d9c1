/*
 * Writes a window placement to a file, reads it back, and checks that a missing or damaged file
 * gives no placement at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/WindowPlacement.h"

using namespace Engine;

TEST(WindowPlacement, ComesBackAsWrittenAndADamagedFileOpensTheDefault) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "window-placement";
    // A file left by an earlier run would break the "never written" check.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / WindowPlacement::FILE_NAME;
    EXPECT_FALSE(WindowPlacement::Read(file)) << "never written";

    const WindowPlacement kept{-40, 120, 600, 1066, true};
    ASSERT_TRUE(kept.Write(file));
    const auto back = WindowPlacement::Read(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40) << "a window may sit partly left of the first display";
    EXPECT_EQ(back->y, 120);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 1066);
    EXPECT_TRUE(back->fullscreen);

    // A good line holds x, y, width, height and 0 or 1 for fullscreen. Width 50, height 90000 and
    // flag 2 are numbers, but out of range.
    for (const char* damaged : {"", "10 10 600", "10 10 600 900 1 extra", "10 10 50 900 0", "10 10 600 90000 0",
                                "10 10 600 900 2", "ten 10 600 900 0"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        EXPECT_FALSE(WindowPlacement::Read(file)) << '"' << damaged << '"';
    }
    EXPECT_FALSE(kept.Write(folder / "no-such-folder" / WindowPlacement::FILE_NAME));
}
