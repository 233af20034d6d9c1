#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "tools/bot/BotContext.h"
#include "tools/bot/BotDriver.h"
#include "tools/bot/BotSummary.h"
#include "tools/bot/Gesture.h"
#include "tools/bot/Monkey.h"
#include "tools/bot/ShotWriter.h"

namespace Engine {
class Application;
class Behaviour;
}  // namespace Engine

namespace Bot {

struct AutoPlayerOptions {
    int days = 0;               // game days to play; 0 boots, reports the stored game and quits
    std::string screenshotDir;  // a capture at every new screen or station, when set
    std::uint64_t seed = 0;     // the autoplayer's own choices
    double monkeyMinutes = 0;   // random gestures anywhere for this long (game clock) before playing
    // Plays only until this screen, popup or station (a StartPoint's name) is up and settled, then
    // quits (`handOver` false: headless, where --capture takes that frame) or stops playing and
    // leaves the game to the player's pointer. `days` is not used then.
    std::string startAt;
    bool handOver = false;
};

// The tireless player: it plays whole game days through the real screens by pointer input only, one
// frame at a time like a person (in a window at the window's pace, headless on the virtual clock),
// takes a picture of every screen and station it comes to, and quits when the days are done, when
// the game stops making progress for STUCK_SECONDS, or when the game logs an error.
class AutoPlayer {
public:
    static constexpr double STUCK_SECONDS = 120;
    // Frames a new screen is given to come to rest before its picture is taken.
    static constexpr int SHOT_DELAY_FRAMES = 45;

    explicit AutoPlayer(AutoPlayerOptions options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Hooks into the frame: the autoplayer's events are queued right after the window's.
    void Install(Engine::Application& app);
    // Prints the summary line on stdout (and the reason on stderr when the run failed) and gives the
    // process's exit status: 0, or 3 when the game got stuck or logged an error; `runStatus` when
    // the run itself failed.
    int Finish(int runStatus);

    const BotSummary& summary() const { return result; }
    // Why the run failed (stuck, an error logged); empty while it has not.
    const std::string& failure() const { return failureReason; }
    // The choices made for the customer being played.
    const BotContext& choices() const { return context; }

private:
    void Tick();
    bool Boot();
    void TrackShown();
    void TrackCustomer();
    void TrackMoney();
    void LogMemory();
    void TakeShots();
    bool CheckProgress();
    void PlayNext();
    bool DaysDone() const;
    void ReadStore();
    // Once the start point is up and settled: quits or hands the game over.
    void CheckStartPoint();
    void Quit(std::string failure = {});
    // One frame of the monkey; at its last, the fingers are lifted and the day's count starts.
    void MonkeyStep();

    AutoPlayerOptions opts;
    Engine::Application* application = nullptr;
    BotContext context;
    std::vector<std::unique_ptr<BotDriver>> drivers;
    std::optional<Gesture> gesture;
    std::optional<Monkey> monkey;
    long long monkeyFramesLeft = 0;
    int restFrames = 0;  // frames before the next plan: a person's pause, or a new screen settling

    bool booted = false;
    bool handedOver = false;
    std::uint64_t startPointDue = 0;  // the frame the start point is settled by; 0 while not shown
    bool quitting = false;
    std::string failureReason;
    int startDay = 0;
    int startCustomers = 0;
    int lastMoney = 0;  // the stored money at the last frame
    BotSummary result;

    std::vector<std::string> shownLast;
    std::string section;  // the frame statistics' section now
    std::string progressKey;
    double lastProgressTime = 0;

    struct Shot {
        std::string name;
        std::uint64_t dueFrame = 0;
    };
    std::vector<Shot> shotsDue;
    std::string shotTaking;  // drawn this frame, written at the next
    int shotCount = 0;
    ShotWriter shots;
    std::uint64_t frames = 0;

    Engine::Ref<Engine::Behaviour> customer;  // the sequencer of the customer being played

    // Errors may be logged from worker threads (a background decode): counted under a lock.
    struct ErrorLog;
    std::shared_ptr<ErrorLog> errorLog;
    Engine::Log::Listener previousListener;
};

}  // namespace Bot
