/*
 * Starts the real executable with a screen's name and judges it from outside, by its exit status,
 * standard error, summary, picture and data folder. A known popup must be reached and captured; an
 * unknown name must end the run with status 2 before a store exists. Both tests wait for the exit
 * first, since the output files and the picture are complete only then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/Image.h"
#include "tests/e2e/PinaveliRun.h"
#include "tests/support/TempFolder.h"

namespace {

using E2E::PinaveliRun;
using Testing::TempFolder;

// One command plays a fresh install to the named screen and takes its picture there: a decoration's
// popup (the chooser must pick that decoration) and a popup a day's play never opens.
TEST(StartAt, PlaysAFreshInstallToTheNamedPopupAndCapturesIt) {
    for (const char* name : {"ChooseMarbleColorsPopup", "SettingsPopup"}) {
        SCOPED_TRACE(name);
        // Made anew for each name: a data folder left by the first popup's run would no longer be
        // a fresh install.
        TempFolder folder("start-at");
        const std::filesystem::path capture = folder.path / "shot.png";
        PinaveliRun run(folder.path, {"--data-dir", (folder.path / "data").string(), "--seed", "5", "--start-at", name,
                                      "--capture", capture.string()});
        ASSERT_EQ(run.Wait(), 0) << run.Report();
        EXPECT_NE(run.Errors().find(std::string("start-at: ") + name + " is up"), std::string::npos) << run.Report();
        const nlohmann::json summary = run.Summary();
        // Summary() gives no object when the last output line is not JSON, and indexing that by
        // key would throw.
        ASSERT_TRUE(summary.is_object()) << run.Report();
        EXPECT_EQ(summary["screens"].back(), name) << "it stops at the first time the popup is up";
        const std::optional<Engine::Image> shot = Engine::Image::LoadPng(capture.string());
        ASSERT_TRUE(shot) << capture;
        EXPECT_EQ(shot->width(), 1080);
    }
}

TEST(StartAt, ANameThatIsNoScreenEndsAtOnceNamingTheChoices) {
    TempFolder folder("start-at-unknown");
    PinaveliRun run(folder.path, {"--data-dir", (folder.path / "data").string(), "--start-at", "MarbleShop"});
    EXPECT_EQ(run.Wait(), 2);
    const std::string errors = run.Errors();
    EXPECT_NE(errors.find("'MarbleShop'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("ChooseMarbleColorsPopup"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "data" / "prefs.db")) << "nothing was started";
}

}  // namespace
