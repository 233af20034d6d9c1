/*
 * Checks how the shipped and the given settings files are found, refused and shared. Read takes
 * the given file and a content folder, which that file may replace, and leaves the parsed
 * documents for the start-up and SDK readers. An unusable given file makes Read return false,
 * while a broken shipped file is reported and left out.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "sdk/services/SdkSettings.h"
#include "startup/SettingsFiles.h"
#include "startup/StartupSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Pinaveli::SettingsFiles;

TEST(SettingsFiles, TheGivenFileMayNameTheContentWhoseSettingsComeFirst) {
    Testing::TempFolder folder("settings-files");
    folder.Write("content/settings.json", R"({"debug": {"showFPS": true}})");
    // The relative contentDir is resolved against the given file's own folder: run/../content is
    // the content folder written above. Its settings.json becomes document 0 and the given file
    // document 1, and the settings read from the pair hold a value from each.
    const std::string given =
        folder.Write("run/game.json", R"({"contentDir": "../content", "services": {"reachability": "none"}})");
    Testing::LogCapture log;
    SettingsFiles files;
    std::string contentDir = "/built/in";
    ASSERT_TRUE(files.Read(given, contentDir));
    EXPECT_EQ(std::filesystem::canonical(contentDir), std::filesystem::canonical(folder / "content"));
    ASSERT_EQ(files.documents().size(), 2u);
    EXPECT_EQ(files.documents()[0].FileName(), (std::filesystem::path(contentDir) / "settings.json").string());
    EXPECT_EQ(files.documents()[1].FileName(), given);
    const Pinaveli::StartupSettings s = Pinaveli::StartupSettings::FromFiles(files.documents());
    EXPECT_TRUE(s.showFPS);
    EXPECT_EQ(s.reachability, Engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(log.errors.empty() && log.warnings.empty());
}

// Each of these once aborted on memory, froze, passed for a syntax error, or started as if the
// file were fine. Now the file is refused with one error naming it, and the caller exits with 2.
TEST(SettingsFiles, AGivenFileThatCannotBeUsedIsOneErrorAndARefusal) {
    Testing::TempFolder folder("settings-files");
    std::filesystem::create_directories(folder / "folder.json");
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    folder.Write("big.json", "{\"sdk\": {}, \"pad\": \"" + std::string(1 << 20, ' ') + "\"}");
    folder.Write("broken.json", "{\n  \"debug\": \n");
    // Opening a pipe that has no writer blocks, and /dev/zero has no end, so both must be refused
    // by their kind before any reading starts.
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {
        {folder / "none.json", "not found"},
        {folder / "folder.json", "is a folder, not a file"},
        {folder / "fifo.json", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder / "big.json", "more than the 1 MB allowed"},
        {folder / "broken.json", "line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        Testing::LogCapture log;
        SettingsFiles files;
        std::string contentDir;
        EXPECT_FALSE(files.Read(c.file, contentDir));
        ASSERT_EQ(log.errors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(log.errors[0].rfind("file " + c.file.string() + ": ", 0), 0u) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.says), std::string::npos) << log.errors[0];
        if (c.file.filename() != "broken.json") {
            EXPECT_EQ(log.errors[0].find("syntax error"), std::string::npos) << log.errors[0];
        }
    }
}

// A broken shipped settings file was reported by the start-up reader and again by the SDK's.
TEST(SettingsFiles, ABrokenFileIsReportedOnceForAllItsReaders) {
    Testing::TempFolder folder("settings-files");
    folder.Write("content/settings.json", "{\"sdk\": ");
    Testing::LogCapture log;
    SettingsFiles files;
    std::string contentDir = (folder / "content").string();
    ASSERT_TRUE(files.Read({}, contentDir)) << "the shipped file is not a command-line value";
    // The broken document is not handed on, so the two readers below have nothing to complain
    // about again.
    EXPECT_TRUE(files.documents().empty());
    Pinaveli::StartupSettings::FromFiles(files.documents());
    HalcyraSDK::Services::SdkSettings::Load({}, files.documents());
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
