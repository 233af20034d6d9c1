/*
 * Checks when and in what order background reads reach their callbacks. ReadAsync only queues a
 * request; the callback runs inside a later Poll, also for files that are absent or refused. The
 * fixture wraps both calls and records each arrival with the number of the Poll that delivered it.
 * Root, pending reads and the waiting mode are static state, so TearDown resets all three.
 */
#include "engine/assets/StreamingAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::StreamingAssets;
using Testing::LogCapture;
using Testing::TempFolder;

struct Delivery {
    std::string path;
    bool ok;
    std::string bytes;
    int poll;
};

class StreamingAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        root.Write("Hand/3/Finger.png", "finger bytes");
        root.Write("ShapeRequestIcons/2.png", "shape icon");
        StreamingAssets::SetRoot(root.path);
    }
    // Shutdown goes first because pending callbacks hold the fixture's this pointer and must not
    // run once it is gone.
    void TearDown() override {
        StreamingAssets::Shutdown();
        StreamingAssets::SetWaitForReads(true);
        StreamingAssets::SetRoot({});
    }

    // The path is captured by copy, since the callback runs long after this call has returned.
    void Read(const std::string& path) {
        StreamingAssets::ReadAsync(path, [this, path](bool ok, std::vector<std::uint8_t> bytes) {
            delivered.push_back({path, ok, std::string(bytes.begin(), bytes.end()), polls});
        });
    }
    void Poll() {
        // Counted before the real Poll, so a callback run by the first one records 1, not 0.
        ++polls;
        StreamingAssets::Poll();
    }

    TempFolder root{"streaming"};
    std::vector<Delivery> delivered;
    int polls = 0;
};

TEST_F(StreamingAssetsTest, AReadArrivesInTheNextPollNeverAtOnce) {
    Read("Hand/3/Finger.png");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker is done by now
    EXPECT_TRUE(delivered.empty()) << "delivered inside ReadAsync";
    EXPECT_EQ(StreamingAssets::Pending(), 1u);
    Poll();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].ok);
    EXPECT_EQ(delivered[0].bytes, "finger bytes");
    EXPECT_EQ(StreamingAssets::Pending(), 0u);
    Poll();
    EXPECT_EQ(delivered.size(), 1u) << "delivered once";
}

// The first Poll runs the outer callback, which queues the second read; that one arrives in Poll
// 2. A callback that keeps asking for more can therefore not hold up a frame.
TEST_F(StreamingAssetsTest, AReadAskedForInsideACallbackWaitsForTheNextFrame) {
    StreamingAssets::ReadAsync("Hand/3/Finger.png",
                               [this](bool, std::vector<std::uint8_t>) { Read("ShapeRequestIcons/2.png"); });
    Poll();
    EXPECT_TRUE(delivered.empty());
    Poll();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].poll, 2);
}

TEST_F(StreamingAssetsTest, DeliversInRequestOrderWithMissingAndRefusedFilesAsFailures) {
    LogCapture log;
    Read("ShapeRequestIcons/2.png");
    Read("Hand/9/Finger.png");
    Read("../../etc/passwd");
    Read("Hand/3/Finger.png");
    EXPECT_EQ(log.errors.size(), 1u) << "the escaping path is refused at once";
    EXPECT_TRUE(delivered.empty()) << "but reported like any other read, in a later frame";
    Poll();
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_EQ(delivered[0].path, "ShapeRequestIcons/2.png");
    EXPECT_TRUE(delivered[0].ok);
    EXPECT_EQ(delivered[1].path, "Hand/9/Finger.png");
    EXPECT_FALSE(delivered[1].ok);
    EXPECT_TRUE(delivered[1].bytes.empty());
    EXPECT_EQ(delivered[2].path, "../../etc/passwd");
    EXPECT_FALSE(delivered[2].ok);
    EXPECT_EQ(delivered[3].path, "Hand/3/Finger.png");
    EXPECT_TRUE(delivered[3].ok);
    // Only the absent file warns. The refused path has already logged its error, so its delivery
    // adds nothing.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Hand/9/Finger.png"), std::string::npos);
}

TEST_F(StreamingAssetsTest, WithoutWaitingAReadStillArrivesOnlyThroughPoll) {
    // With waiting off, a Poll may return before the worker is done, so the number of polls needed
    // is open.
    StreamingAssets::SetWaitForReads(false);
    // 4 << 20 is 4194304 bytes, large enough to give the read some work.
    std::vector<std::string> big(1, std::string(4 << 20, 'x'));
    root.Write("Big.png", big[0]);
    Read("Big.png");
    EXPECT_TRUE(delivered.empty());
    // Stops at the first delivery; the 5000 rounds of at least 1 ms each keep a lost read from
    // hanging the test.
    for (int i = 0; i < 5000 && delivered.empty(); ++i) {
        Poll();
        if (delivered.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].bytes.size(), big[0].size());
}

TEST_F(StreamingAssetsTest, ShutdownForgetsUndeliveredReads) {
    Read("Hand/3/Finger.png");
    StreamingAssets::Shutdown();
    EXPECT_EQ(StreamingAssets::Pending(), 0u);
    Poll();
    EXPECT_TRUE(delivered.empty());
    Read("ShapeRequestIcons/2.png");
    Poll();
    ASSERT_EQ(delivered.size(), 1u) << "reads work again after a shutdown";
}

}  // namespace
