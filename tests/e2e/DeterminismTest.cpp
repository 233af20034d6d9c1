// A headless run is the same run every time for the same seed: the autoplayer's screenshots, the
// reference captures in the documentation and every bug report rely on it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using Testing::ReadFile;
using Testing::TempFolder;

// Past the loading screen's time limit, the player's routing and the banner's first load.
constexpr const char* SECONDS = "14";

// Starts `pinaveli` headless on a fresh data folder of its own; its output goes to <folder>/run.log.
pid_t StartRun(const std::filesystem::path& folder, const std::string& seed) {
    std::filesystem::create_directories(folder);
    const std::string data = (folder / "data").string();
    const std::string capture = (folder / "last.png").string();
    const std::string log = (folder / "run.log").string();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(126);
        execl(PINAVELI_BINARY, PINAVELI_BINARY, "--headless", "--seed", seed.c_str(), "--data-dir", data.c_str(),
              "--quit-after", SECONDS, "--capture", capture.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The analytics, attribution and revenue lines without their real-time stamps, in order.
std::vector<std::string> EventsOf(const std::filesystem::path& folder) {
    std::vector<std::string> events;
    std::ifstream in(folder / "data" / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object()) event.erase("t");
        events.push_back(event.dump());
    }
    return events;
}

TEST(Determinism, TwoHeadlessRunsWithTheSameSeedCaptureTheSameFrameAndSendTheSameEvents) {
    TempFolder folder{"determinism"};
    const std::filesystem::path first = folder / "first", second = folder / "second";
    // Side by side: each has its own process, data folder and clock.
    const pid_t runs[] = {StartRun(first, "20261224"), StartRun(second, "20261224")};
    for (const pid_t run : runs) {
        ASSERT_GT(run, 0);
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    SCOPED_TRACE("first run:\n" + ReadFile(first / "run.log") + "second run:\n" + ReadFile(second / "run.log"));

    const std::string capture = ReadFile(first / "last.png");
    ASSERT_FALSE(capture.empty());
    EXPECT_TRUE(capture == ReadFile(second / "last.png")) << "the captures differ";
    const std::vector<std::string> events = EventsOf(first);
    EXPECT_FALSE(events.empty()) << "the run reached the SDK's events";
    EXPECT_EQ(events, EventsOf(second));
}

}  // namespace
