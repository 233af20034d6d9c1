// A recorded frame replayed by the bare-SDL reference must draw what the game drew: otherwise the
// side-by-side frame costs compare the game with some other picture.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "tests/support/TempFolder.h"

namespace {

using Testing::TempFolder;

// Runs a program with its output in `log`; the exit status, or -1 when it did not exit.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(126);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Pixels whose colour differs by more than a rounding step.
long long DifferingPixels(const Engine::Image& a, const Engine::Image& b) {
    long long differing = 0;
    for (std::size_t i = 0; i < a.sizeBytes(); i += 4)
        for (int k = 0; k < 4; ++k)
            if (std::abs(int(a.data()[i + k]) - int(b.data()[i + k])) > 8) {
                ++differing;
                break;
            }
    return differing;
}

TEST(DrawTrace, TheBareReplayOfARecordedFrameDrawsWhatTheGameDrew) {
    TempFolder folder{"draw-trace"};
    const std::string traces = (folder / "traces").string(), capture = (folder / "game.png").string(),
                      replay = (folder / "replay.png").string();
    // The loading screen: pictures, text and the frame buffer, and still enough between the traced
    // frame and the last one that the two can be compared.
    ASSERT_EQ(RunProgram({PINAVELI_BINARY, "--headless", "--seed", "7", "--data-dir", (folder / "data").string(),
                          "--quit-after", "0.5", "--draw-trace", traces, "--capture", capture},
                         folder / "game.log"),
              0);
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(traces) / "start" / "frame.trace"));
    ASSERT_EQ(
        RunProgram({BARE_REFERENCE_BINARY, "--trace", traces + "/start", "--frames", "2", "--trace-picture", replay},
                   folder / "replay.log"),
        0);
    const auto game = Engine::Image::LoadPng(capture), bare = Engine::Image::LoadPng(replay);
    ASSERT_TRUE(game && bare);
    ASSERT_EQ(game->width(), bare->width());
    ASSERT_EQ(game->height(), bare->height());
    // The caption's dots move between the two frames; everything else must match.
    EXPECT_LT(DifferingPixels(*game, *bare), game->width() * game->height() / 1000);
}

TEST(DrawTrace, ADamagedTraceIsRefusedByName) {
    TempFolder folder{"draw-trace-damaged"};
    folder.Write("broken/frame.trace", "PNVTRACE\x01");
    EXPECT_EQ(RunProgram({BARE_REFERENCE_BINARY, "--trace", (folder / "broken").string()}, folder / "replay.log"), 1);
    EXPECT_NE(Testing::ReadFile(folder / "replay.log").find("broken/frame.trace"), std::string::npos);
}

}  // namespace
