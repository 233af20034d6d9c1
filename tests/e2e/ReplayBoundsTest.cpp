// A replay file that would run the game for ever is bad input; one cut short by a kill ends on its
// last event.
#include <gtest/gtest.h>

#include "tests/e2e/PinaveliRun.h"

namespace {

using E2E::PinaveliRun;
using Testing::TempFolder;

// A replay passes when the exit status fits its case; a refused one must also name the log file
// and the offending key on standard error.
TEST(ReplayBounds, AnEndlessReplayIsRefusedWithTwoAndACutOneEndsOnItsLastEvent) {
    TempFolder folder{"replay-bounds"};
    struct Case {
        const char* name;
        const char* log;
        int status;
    };
    // The first frame number is 2^64 - 1, the largest an unsigned 64-bit integer holds. The second
    // case leaves 216100 - 30 = 216070 frames without an event, where an hour at 60 frames a
    // second is 216000. The third has no end line and must still exit with 0.
    const Case cases[] = {
        {"end at the largest frame", "{\"pointer\": 1, \"seed\": 5}\n{\"frame\": 18446744073709551615, \"event\": \"end\"}\n",
         2},
        {"an hour and more of silence after the last event",
         "{\"pointer\": 1, \"seed\": 5}\n{\"frame\": 30, \"event\": \"down\", \"x\": 540, \"y\": 960, \"finger\": 0}\n"
         "{\"frame\": 216100, \"event\": \"end\"}\n",
         2},
        {"cut short by a kill",
         "{\"pointer\": 1, \"seed\": 5}\n{\"frame\": 30, \"event\": \"down\", \"x\": 540, \"y\": 960, \"finger\": 0}\n"
         "{\"frame\": 40, \"event\": \"up\", \"x\": 540, \"y\": 960, \"finger\": 0}\n",
         0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives run1, run2 and run3, so each case has its own log, output folder and data folder
        // and finds nothing stored by the one before.
        const std::string run = "run" + std::to_string(++n);
        const std::string log = folder.Write(run + ".jsonl", c.log).string();
        PinaveliRun game(folder / run, {"--data-dir", (folder / (run + "-data")).string(), "--replay", log});
        EXPECT_EQ(game.Wait(), c.status) << game.Report();
        if (c.status == 2) {
            EXPECT_NE(game.Errors().find(log), std::string::npos) << "the error names the file\n" << game.Report();
            EXPECT_NE(game.Errors().find("key 'frame'"), std::string::npos) << game.Report();
        }
    }
}

}  // namespace
