/*
 * Records pointer input to a file, plays it back, and checks that every event returns in the same
 * frame with the same values. Input::Queue holds an event until the next harness.Step() applies
 * it, and an observer on Input notes what each frame applied. The other tests give PointerReplay
 * handwritten logs: damaged ones that must be refused with a precise message, one at the longest
 * allowed silence, and one without its end line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerLog.h"
#include "engine/input/PointerRecorder.h"
#include "engine/input/PointerReplay.h"
#include "tests/support/CoreHarness.h"
#include "tests/support/TempFolder.h"

using namespace Engine;
using Kind = PointerEvent::Kind;

namespace {
// One applied event. The defaulted comparison is exact for the floats too, so a position rounded
// on its way through the file fails the test.
struct Seen {
    std::uint64_t frame;
    Kind kind;
    Vec2 position;
    int finger;
    bool operator==(const Seen&) const = default;
};

// What the frames applied, in order, with the frame each event was applied in.
std::vector<Seen>& Watch(std::vector<Seen>& into) {
    // The observer keeps a reference to the caller's vector, so it has to be cleared with
    // SetObserver(nullptr) before that vector goes out of scope.
    Input::SetObserver([&into](std::uint64_t frame, const PointerEvent& e) {
        into.push_back({frame, e.kind, e.position, e.finger});
    });
    return into;
}
}  // namespace

TEST(PointerRecording, AReplayAppliesEveryEventInTheFrameItWasRecordedIn) {
    Testing::TempFolder folder("pointer");
    const std::string file = (folder / "run.jsonl").string();
    {
        Testing::CoreHarness harness;
        harness.Step(3);
        PointerRecorder recorder;
        // Recording starts after three frames, but frames are numbered from the start of the run:
        // the end frame expected below is 14, not 11.
        ASSERT_TRUE(recorder.Open(file, 42));
        // A drag with an odd position (every bit of it must come back), idle frames, and a tap
        // pressed and lifted inside one frame.
        Input::Queue({Kind::Down, {100.125f, 200.3f}, 0});
        harness.Step();
        for (int i = 1; i <= 3; ++i) {
            Input::Queue({Kind::Move, {100.125f + 10.0f * static_cast<float>(i), 1919.99f}, 0});
            harness.Step();
        }
        Input::Queue({Kind::Up, {130.125f, 1919.99f}, 0});
        harness.Step(5);
        Input::Queue({Kind::Down, {540, 960}, 2});
        Input::Queue({Kind::Up, {540, 960}, 2});
        harness.Step(2);
        // The frame count passed here comes back as the replay's endFrame, which keeps the idle
        // frames after the last event.
        recorder.Close(Input::framesApplied());
    }
    std::vector<Seen> recorded;
    {
        // The same run seen live, without a recorder: the reference for the replay below.
        Testing::CoreHarness harness;
        Watch(recorded);
        harness.Step(3);
        Input::Queue({Kind::Down, {100.125f, 200.3f}, 0});
        harness.Step();
        for (int i = 1; i <= 3; ++i) {
            Input::Queue({Kind::Move, {100.125f + 10.0f * static_cast<float>(i), 1919.99f}, 0});
            harness.Step();
        }
        Input::Queue({Kind::Up, {130.125f, 1919.99f}, 0});
        harness.Step(5);
        Input::Queue({Kind::Down, {540, 960}, 2});
        Input::Queue({Kind::Up, {540, 960}, 2});
        harness.Step(2);
        Input::SetObserver(nullptr);
    }

    PointerReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(file, error)) << error;
    EXPECT_EQ(replay.seed(), 42u);
    // 3 idle frames, 1 for the press, 3 for the moves, 5 from the lift on and 2 from the tap on
    // make 14.
    EXPECT_EQ(replay.endFrame(), 14u);
    EXPECT_EQ(replay.eventCount(), recorded.size());
    Testing::CoreHarness harness;
    std::vector<Seen> replayed;
    Watch(replayed);
    int frames = 0;
    // The limit of 100 ends the loop even if the replay never reports that it has finished.
    while (!replay.finished() && frames < 100) {
        // Feed has to come before Step, so that the events of a frame are queued when that frame
        // applies them.
        replay.Feed();
        harness.Step();
        ++frames;
    }
    // The replayed vector is destroyed before the harness, being declared after it, so the
    // observer must let go of it first.
    Input::SetObserver(nullptr);
    EXPECT_EQ(frames, 14) << "the replay ends on the recording's last frame";
    EXPECT_EQ(replayed, recorded);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(PointerRecording, LinesThatAreNotOursAreRefusedWithFileLineAndKey) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each row pairs a log with a fragment its error must contain. The silence limit is 216000
    // frames: from 5 to 216006 is 216001, one too many, and a first event at 216001 is refused as
    // well, being counted from the start of the run.
    const Case cases[] = {
        {"{\"pointer\": 1}\nnot json\n", "line 2: not a JSON object"},
        {"{\"pointer\": 2}\n", "line 1: key 'pointer': format 2 is not 1"},
        {"{\"pointer\": 1, \"seed\": -3}\n", "key 'seed'"},
        {"{\"frame\": 1, \"event\": \"down\", \"x\": 1, \"y\": 2, \"finger\": 0}\n{\"pointer\": 1}\n",
         "line 2: the header belongs on the first line"},
        {"{\"frame\": -1, \"event\": \"down\", \"x\": 1, \"y\": 2, \"finger\": 0}\n", "key 'frame'"},
        {"{\"frame\": 1, \"event\": \"wiggle\", \"x\": 1, \"y\": 2, \"finger\": 0}\n", "key 'event': 'wiggle'"},
        {"{\"frame\": 1, \"event\": \"down\", \"y\": 2, \"finger\": 0}\n", "key 'x'"},
        {"{\"frame\": 1, \"event\": \"down\", \"x\": 1, \"y\": inf, \"finger\": 0}\n", "key 'y'"},
        {"{\"frame\": 1, \"event\": \"up\", \"x\": 1, \"y\": 2}\n", "key 'finger'"},
        {"{\"frame\": 5, \"event\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 0}\n"
         "{\"frame\": 4, \"event\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 0}\n",
         "line 2: key 'frame': frames go backwards"},
        {"{\"frame\": 5, \"event\": \"end\"}\n{\"frame\": 6, \"event\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 0}\n",
         "line 2: nothing may follow the end line"},
        // Silences no run could have had, which would keep the game running for ever.
        {"{\"pointer\": 1}\n{\"frame\": 18446744073709551615, \"event\": \"end\"}\n",
         "line 2: key 'frame': 18446744073709551615 comes"},
        {"{\"frame\": 5, \"event\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 0}\n{\"frame\": 216006, \"event\": \"end\"}\n",
         "line 2: key 'frame': 216006 comes 216001 frames after"},
        {"{\"frame\": 216001, \"event\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 0}\n", "line 1: key 'frame'"},
    };
    Testing::TempFolder folder("pointer-bad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = folder.Write("bad.jsonl", c.text).string();
        PointerReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(file, error));
        // The message has to name the file as well as the line or key at fault.
        EXPECT_NE(error.find("file " + file + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    PointerReplay missing;
    std::string error;
    EXPECT_FALSE(missing.Load((folder / "none.jsonl").string(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// An hour of silence is the most a log may hold between two lines; exactly that still plays.
TEST(PointerRecording, AnHourOfSilenceIsTheLongestALogMayHold) {
    Testing::TempFolder folder("pointer-hour");
    const std::string file =
        folder
            .Write("hour.jsonl", "{\"frame\": 5, \"event\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 0}\n"
                                 "{\"frame\": 216005, \"event\": \"end\"}\n")
            .string();
    // From 5 to 216005 is exactly 216000 frames. The log has no header line and still loads, so
    // the header is optional.
    PointerReplay replay;
    std::string error;
    EXPECT_TRUE(replay.Load(file, error)) << error;
    EXPECT_EQ(replay.lastFrame(), 216005u);
}

TEST(PointerRecording, AKilledRunsRecordingWithoutItsEndLineStillReplays) {
    Testing::TempFolder folder("pointer-cut");
    const std::string file = folder
                                 .Write("cut.jsonl",
                                        "{\"pointer\": 1, \"seed\": 3}\n"
                                        "{\"frame\": 2, \"event\": \"down\", \"x\": 10, \"y\": 20, \"finger\": 0}\n")
                                 .string();
    PointerReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(file, error)) << error;
    // Without an end line endFrame stays empty, and lastFrame falls back to the last event.
    EXPECT_FALSE(replay.endFrame().has_value());
    EXPECT_EQ(replay.lastFrame(), 2u) << "it ends on its last event's frame";
    Testing::CoreHarness harness;
    for (int i = 0; i < 3; ++i) {
        replay.Feed();
        harness.Step();
    }
    EXPECT_TRUE(replay.finished());
    // The log holds a press but no lift, and the replay does not make one up, so the button stays
    // down.
    EXPECT_TRUE(Input::GetMouseButton(0));
}
