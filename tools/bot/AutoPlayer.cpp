#include "tools/bot/AutoPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/SpawnSlot.h"
#include "core/ui/UIManager.h"
#include "engine/app/Application.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/object/GameObject.h"
#include "engine/platform/ProcessInfo.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "tools/bot/AccessoryDriver.h"
#include "tools/bot/AdDriver.h"
#include "tools/bot/ChooserDriver.h"
#include "tools/bot/DrillDriver.h"
#include "tools/bot/FilingDriver.h"
#include "tools/bot/FurnitureDriver.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/GradingDriver.h"
#include "tools/bot/HomeDriver.h"
#include "tools/bot/MarbleDriver.h"
#include "tools/bot/NailShopDriver.h"
#include "tools/bot/PaintingDriver.h"
#include "tools/bot/PolishDriver.h"
#include "tools/bot/PolishPopupDriver.h"
#include "tools/bot/PrizeDriver.h"
#include "tools/bot/RateViewDriver.h"
#include "tools/bot/SceneView.h"
#include "tools/bot/StartPoint.h"
#include "tools/bot/ScreenButtonsDriver.h"
#include "tools/bot/StencilDriver.h"
#include "tools/bot/ToolShopDriver.h"

namespace Bot {

// Shared between the player and its log listener. Both fields are touched under the lock because
// errors can arrive from other threads.
struct AutoPlayer::ErrorLog {
    std::mutex lock;
    int count = 0;
    std::string first;
};

namespace {
// Frames given to a screen that has just come up before anything is tapped on it: its panels
// slide and fade in first.
constexpr int SETTLE_FRAMES = 30;

bool Shown(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}
}  // namespace

AutoPlayer::AutoPlayer(AutoPlayerOptions options)
    : opts(std::move(options)),
      context(opts.seed),
      monkeyFramesLeft(std::llround(opts.monkeyMinutes * 60 * 60)),
      errorLog(std::make_shared<ErrorLog>()) {
    const StartPoint* startPoint = opts.startAt.empty() ? nullptr : FindStartPoint(opts.startAt);
    if (startPoint) context.wantedDecoration = startPoint->decoration;
    // Popups and overlays first: they sit over the station they belong to.
    drivers.push_back(std::make_unique<AdDriver>());
    drivers.push_back(std::make_unique<RateViewDriver>());
    drivers.push_back(std::make_unique<PolishPopupDriver>());
    drivers.push_back(std::make_unique<ChooserDriver>());
    drivers.push_back(std::make_unique<AccessoryDriver>());
    drivers.push_back(std::make_unique<PaintingDriver>());
    drivers.push_back(std::make_unique<StencilDriver>());
    drivers.push_back(std::make_unique<MarbleDriver>());
    drivers.push_back(std::make_unique<DrillDriver>());
    drivers.push_back(std::make_unique<PolishDriver>());
    drivers.push_back(std::make_unique<FilingDriver>());
    // The screens between customers, played by their buttons.
    drivers.push_back(std::make_unique<HomeDriver>(startPoint && startPoint->viaSettings));
    drivers.push_back(std::make_unique<FurnitureDriver>());
    drivers.push_back(std::make_unique<GradingDriver>());
    drivers.push_back(std::make_unique<ScreenButtonsDriver>("LuckyWheelScreen", CoreUI::SpawnSlot::LuckyWheelScreen,
                                                            std::vector<std::string>{"SpinButton"}));
    drivers.push_back(std::make_unique<PrizeDriver>());
    drivers.push_back(std::make_unique<ToolShopDriver>());
    drivers.push_back(std::make_unique<NailShopDriver>());
    drivers.push_back(std::make_unique<ScreenButtonsDriver>("SettingsPopup", CoreUI::SpawnSlot::SettingsPopup,
                                                            std::vector<std::string>{"BackButton"}));
    drivers.push_back(std::make_unique<ScreenButtonsDriver>("GameScreen", CoreUI::SpawnSlot::GameScreenUI,
                                                            std::vector<std::string>{"HandResultUI/Banner/Next"}, 60));
    std::weak_ptr<ErrorLog> log = errorLog;
    previousListener =
        Engine::Log::SetListener([log, chained = previousListener](Engine::LogLevel level, std::string_view message) {
            if (chained) chained(level, message);
            if (level != Engine::LogLevel::Error) return;
            if (const std::shared_ptr<ErrorLog> errors = log.lock()) {
                std::lock_guard guard(errors->lock);
                if (errors->count++ == 0) errors->first = std::string(message);
            }
        });
}

AutoPlayer::~AutoPlayer() { Engine::Log::SetListener(std::move(previousListener)); }

// The hook and the stored pointer are not owning: this object must outlive the loop's use of the
// hook, and the application must outlive any call to Quit.
void AutoPlayer::Install(Engine::Application& app) {
    application = &app;
    if (!opts.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opts.screenshotDir, ec);
        // Logged at error level, so the listener counts it and the first Tick ends the run instead
        // of playing on without pictures.
        if (ec) Engine::Log::Error("autoplay: the screenshot folder " + opts.screenshotDir + " cannot be made");
    }
    app.loop().AddHook(Engine::FrameStep::WindowEvents, [this] { Tick(); });
}

void AutoPlayer::Tick() {
    ++frames;
    TakeShots();
    // Handed over, the game is the player's: nothing of hers is a stuck run.
    if (quitting || handedOver) return;
    std::string error;
    {
        std::lock_guard guard(errorLog->lock);
        if (errorLog->count > 0) error = errorLog->first;
    }
    if (!error.empty()) {
        Quit("the game logged an error: " + error);
        return;
    }
    if (!booted && !Boot()) {
        CheckProgress();
        return;
    }
    if (monkeyFramesLeft > 0) {
        MonkeyStep();
        return;
    }
    if (opts.days == 0 && opts.startAt.empty()) {
        Quit();
        return;
    }
    TrackShown();
    TrackCustomer();
    TrackMoney();
    CheckStartPoint();
    if (quitting || handedOver) return;
    if (DaysDone()) {
        Quit();
        return;
    }
    if (!CheckProgress()) return;
    PlayNext();
}

bool AutoPlayer::Boot() {
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    const CoreUI::UIManager* ui = GameReading::UI();
    if (!store || !ui || ui->IsLoading()) return false;
    booted = true;
    startDay = store->GetGameDay();
    startCustomers = store->GetTotalCustomer();
    lastMoney = store->GetMoney();
    return true;
}

void AutoPlayer::MonkeyStep() {
    if (!monkey) monkey.emplace(opts.seed ^ 0x6d6f6e6b6579ull);
    monkey->Step();
    // Whatever the monkey does, it is not stuck; the count of progress starts when it is done.
    lastProgressTime = Engine::Time::realtimeSinceStartup();
    if (--monkeyFramesLeft > 0) return;
    monkey->Stop();
    Engine::Log::Info("autoplay: the monkey made " + std::to_string(monkey->gestures()) +
                      " gestures; the autoplayer plays on from what it left");
    restFrames = SETTLE_FRAMES;
    if (const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance()) {
        startDay = store->GetGameDay();
        startCustomers = store->GetTotalCustomer();
    }
}

void AutoPlayer::TrackShown() {
    const std::vector<std::string> shown = SceneView::ShownNames();
    for (const std::string& name : shown) {
        if (Shown(shownLast, name)) continue;
        if (!Shown(result.screens, name)) result.screens.push_back(name);
        if (!opts.screenshotDir.empty()) shotsDue.push_back({name, frames + SHOT_DELAY_FRAMES});
        restFrames = std::max(restFrames, SETTLE_FRAMES);
        if (name == "HomeScreen") LogMemory();
        if (name == opts.startAt && startPointDue == 0) startPointDue = frames + SHOT_DELAY_FRAMES;
    }
    // The frame statistics are split by what is shown (bench/sections.sh): the station when there is
    // one, else the popup or screen on top.
    if (application && !shown.empty() && shown.back() != section) {
        section = shown.back();
        application->SetFrameSection(section);
    }
    shownLast = shown;
}

void AutoPlayer::LogMemory() {
    // One line each time the parlour comes back: whoever watches a soak run sees memory between
    // customers, after each customer's objects have been let go.
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    char line[160];
    // A missing store prints -1 for both figures. A megabyte is 1e6 bytes here, so 250000000 bytes
    // print as 250.0.
    std::snprintf(line, sizeof line, "autoplay: parlour (day %d, %d customers); resident %.1f MB, peak %.1f MB",
                  store ? store->GetGameDay() : -1, store ? store->GetTotalCustomer() : -1,
                  static_cast<double>(Engine::ProcessInfo::ResidentBytes()) / 1e6,
                  static_cast<double>(Engine::ProcessInfo::PeakResidentBytes()) / 1e6);
    Engine::Log::Info(line);
}

void AutoPlayer::TrackCustomer() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    if (!sequencer || !sequencer->gameObject()->activeInHierarchy()) return;
    // A different sequencer object marks a new customer. While it stays the same the plan is left
    // alone, so choices hold through all her stations.
    if (customer.Get() != sequencer) {
        customer = sequencer;
        const GameController* game = GameController::Instance();
        context.plan = CustomerPlan{};
        if (game) {
            context.plan.request = game->customerData.request;
            context.plan.vip = game->customerData.so && game->customerData.so->isVip;
        }
        // Usually what she asked for; now and then not, as players do.
        context.plan.fulfil = context.Chance(0.8);
        context.graded = false;
        // Every driver is told, not just the one about to play, because each may still hold a
        // choice made for the last customer.
        for (const auto& driver : drivers) driver->NewCustomer();
    }
}

void AutoPlayer::TrackMoney() {
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    if (!store) return;
    const int money = store->GetMoney();
    if (money < 0) {
        Quit("the stored money is " + std::to_string(money));
        return;
    }
    // A rise on the grading screen is a customer's pay. What the wheel gives is counted from the
    // coin screen and what the shops take at the prices shown, by their drivers, so coins credited
    // or charged anywhere else stand out.
    if (money > lastMoney && SceneView::IsShown("GradingScreen")) context.earned += money - lastMoney;
    lastMoney = money;
}

// A picture takes two frames: one call requests a frame and remembers the name, the next captures
// what was drawn and hands it to the writer. The number goes up even if the capture fails, so
// names look like 001-HomeScreen.png and may have gaps.
void AutoPlayer::TakeShots() {
    if (!shotTaking.empty()) {
        Engine::Image frame;
        char file[32];
        std::snprintf(file, sizeof file, "%03d-", ++shotCount);
        const std::string path = (std::filesystem::path(opts.screenshotDir) / (file + shotTaking + ".png")).string();
        if (Engine::Graphics::CaptureScreen(frame))
            shots.Save(std::move(frame), path);
        else
            Engine::Log::Warning("autoplay: the screenshot " + path + " could not be taken");
        shotTaking.clear();
    }
    if (shotsDue.empty() || quitting) return;
    Shot& next = shotsDue.front();
    // Taken once the screen has settled and no cover or advertisement hides it (or it has gone:
    // nothing to take).
    const bool hidden =
        SceneView::Covered() || (next.name != "AdvertisementOverlay" && SceneView::FindShown("AdvertisementOverlay"));
    // Due frames are queued in rising order, so looking at the front is enough. A screen first
    // seen at frame 100 is due at 145; if something hides it, it waits until frame 1045 at the
    // latest and is then taken as it is.
    if (frames < next.dueFrame || (hidden && frames < next.dueFrame + 15 * 60)) return;
    if (SceneView::IsShown(next.name) || next.name == "LoadingScreen") {
        shotTaking = next.name;
        Engine::Graphics::RequestFrame();
    }
    shotsDue.erase(shotsDue.begin());
}

bool AutoPlayer::CheckProgress() {
    std::string key = Joined(shownLast);
    for (const auto& driver : drivers)
        if (driver->Wants()) key += "|" + std::string(driver->name()) + ":" + std::to_string(driver->Progress());
    if (const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance())
        key += "|" + std::to_string(store->GetGameDay()) + "/" + std::to_string(store->GetTotalCustomer()) + "/" +
               std::to_string(store->GetMoney());
    if (const GamePlay::GamePlayController* sequencer = GameReading::Sequencer())
        key += "|state " + std::to_string(static_cast<int>(sequencer->state()));
    const double now = Engine::Time::realtimeSinceStartup();
    if (key != progressKey) {
        progressKey = key;
        lastProgressTime = now;
        return true;
    }
    if (now - lastProgressTime < STUCK_SECONDS) return true;
    // The time scale says at once whether the game is frozen by a held-finger gate.
    Quit("stuck: no progress for " + std::to_string(static_cast<int>(STUCK_SECONDS)) + " s on " +
         Joined(booted ? shownLast : SceneView::ShownNames()) +
         " (time scale " + std::to_string(Engine::Time::timeScale()) + ")");
    return false;
}

void AutoPlayer::PlayNext() {
    if (gesture) {
        if (gesture->Step()) return;
        gesture.reset();
        restFrames = std::max(restFrames, context.Pause());
    }
    if (restFrames > 0) {
        --restFrames;
        return;
    }
    // The start point is up: it is left as it came, not played, while it settles.
    if (startPointDue != 0) return;
    for (const auto& driver : drivers) {
        if (!driver->Wants()) continue;
        gesture = driver->Plan(context);
        if (gesture && !gesture->Step()) gesture.reset();
        return;
    }
}

void AutoPlayer::CheckStartPoint() {
    if (opts.startAt.empty() || startPointDue == 0 || frames < startPointDue) return;
    // Like a screenshot: settled, uncovered, and between two gestures so no finger is left down.
    const bool hidden = SceneView::Covered() ||
                        (opts.startAt != "AdvertisementOverlay" && SceneView::FindShown("AdvertisementOverlay"));
    if (gesture || hidden) return;
    if (!SceneView::IsShown(opts.startAt)) {
        // Gone before it settled (a popup closed by its own timer): wait for the next time it is up.
        startPointDue = 0;
        return;
    }
    Engine::Log::Info("start-at: " + opts.startAt + " is up after " + std::to_string(frames) + " frames");
    Engine::Graphics::RequestFrame();
    if (opts.handOver) {
        handedOver = true;
        if (application) application->SetFrameSection(opts.startAt);
    } else {
        Quit();
    }
}

bool AutoPlayer::DaysDone() const {
    if (!opts.startAt.empty()) return false;
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    // Held at the largest day, like the stored day itself, so a parlour at the end of time still ends.
    const long long target = std::min<long long>(static_cast<long long>(startDay) + opts.days, INT_MAX);
    if (!store || store->GetGameDay() < target) return false;
    // The day advances with the last customer's last station; she is paid after that. Done once the
    // player is back at the home screen with nothing in flight.
    return CoreUI::UIManager::IsSpawned(CoreUI::SpawnSlot::HomeScreenUI) && !SceneView::Covered() && !gesture;
}

void AutoPlayer::ReadStore() {
    if (const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance()) {
        result.day = store->GetGameDay();
        result.money = store->GetMoney();
        if (booted) {
            result.days = result.day - startDay;
            result.customers = store->GetTotalCustomer() - startCustomers;
        }
    }
    result.stars3 = context.stars3;
    result.stars2 = context.stars2;
    result.earned = context.earned;
    result.spent = context.spent;
    result.won = context.won;
    result.exported = context.exported;
    std::lock_guard guard(errorLog->lock);
    result.errors = errorLog->count;
}

// Only the first call counts: it fixes the reason, where empty means success, and the summary
// figures. Errors logged later do not change them.
void AutoPlayer::Quit(std::string failure) {
    if (quitting) return;
    quitting = true;
    failureReason = std::move(failure);
    ReadStore();
    if (application) application->RequestQuit();
}

int AutoPlayer::Finish(int runStatus) {
    if (!quitting) {
        ReadStore();
        // The run ended some other way (the window closed, --quit-after) before the days were played.
        if (failureReason.empty() && opts.days > 0) failureReason = "the run ended before the days were played";
    }
    shots.Flush();
    std::printf("%s\n", result.Json().c_str());
    std::fflush(stdout);
    // A failed run keeps its own status; the player's reason is printed, and 3 returned, only when
    // the run itself ended with 0.
    if (runStatus != 0) return runStatus;
    if (!failureReason.empty()) {
        std::fprintf(stderr, "autoplay: %s\n", failureReason.c_str());
        return 3;
    }
    return 0;
}

}  // namespace Bot
