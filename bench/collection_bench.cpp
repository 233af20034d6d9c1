// The design collection with 200 saved designs, the whole game booted headless at the reference
// size. Three questions: what filling the rows in sight costs when the collection tab opens (each row
// decodes its two thumbnails on the spot and releases unused pictures), what a frame of scrolling
// through all hundred rows costs, and how that frame compares with bare SDL drawing the same
// thumbnails at the same places.
//
//   BM_CollectionFill            the list rebuilt from the saved count and its visible rows filled
//   BM_CollectionScroll/<moving>
//       1: the list scrolled 40 reference units a frame from the first row to the last and back, rows
//          scrolling in filled (thumbnails decoded), rows scrolling out recycled
//       0: as many frames of the same rows drawn, the list and its scroll view switched off
//
// The first scroll run then scrolls the same way once more with every frame recorded (the engine's
// draw trace: the same calls on the same pictures), and after every scroll run the recording is
// replayed by bare_sdl_reference, which has none of our code. A summary ends the output: the fill,
// the scroll frame's median and mean (wall, and CPU of the main thread) in the game and in the bare
// replay, and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/FrameTiming.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/ui/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/fx/RecyclingList.h"
#include "engine/gfx/DrawTrace.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "progression/nailshop/CollectionScroller.h"
#include "progression/nailshop/NailShopScreenController.h"
#include "startup/GameBoot.h"

using namespace Engine;

namespace {

constexpr int DESIGNS = 200;
constexpr float SCROLL_STEP = 40;  // reference units a frame

// What the summary prints, gathered over every repetition.
struct Figures {
    FrameTiming fill, scroll, still;
    int rows = 0;
    std::filesystem::path trace;  // the recorded scroll, when one was made
    int tracedFrames = 0;
    int bareRuns = 0, bareFailures = 0;
    double bareWallMedian = 0, bareWallMean = 0, bareCpuMedian = 0, bareCpuMean = 0;  // sums over the runs
};
Figures& Summary() {
    static Figures figures;
    return figures;
}

// The game on a data folder of its own, with the nail shop open on the collection.
class CollectionGame {
public:
    CollectionGame() : data(std::filesystem::temp_directory_path() / "pinaveli_collection_bench") {
        std::filesystem::remove_all(data);
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = data.string();
        options.contentDir = PINAVELI_CONTENT_DIR;
        Log::SetQuiet(true);
        app = std::make_unique<Application>(options);
        ok = app->Init() && boot.Start(app->options());
        if (ok) ok = Until([] { return DataCore::DataBaseManager::Instance() != nullptr; }, 20);
        if (ok) {
            DataCore::DataBaseManager::Instance()->SetTutIndex(DataCore::DataBaseManager::TUT_INDEX_FINISHED);
            ok = Until([] { return CoreUI::UIManager::Instance() && !CoreUI::UIManager::Instance()->IsLoading(); },
                       12 * 60);
        }
        if (ok) {
            // A thumbnail the size the finished hand writes, in a few tones so rows differ.
            for (int id = 1; id <= DESIGNS; ++id) {
                const auto tone = static_cast<std::uint8_t>(150 + id % 5 * 20);
                Image(216, 384, {tone, 190, 220, 255}).SaveJpg(GameController::GetThumbnailPath(id), 90);
            }
            DataCore::DataBaseManager::Instance()->SetAmountSavedImage(DESIGNS);
            CoreUI::UIManager::Instance()->SpawnNailShopScreen();
            ok = Until([] { return Shop() && Shop()->gameObject()->activeInHierarchy(); }, 120);
            for (int i = 0; i < 60; ++i) app->RunFrame();
        }
        Log::SetQuiet(false);
        // Every frame drawn and waited for, as --stats measures them.
        Graphics::SetDrawOnDemand(false);
    }
    ~CollectionGame() {
        Log::SetQuiet(true);
        app.reset();
        Log::SetQuiet(false);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    static CoreUI::NailShopScreenController* Shop() {
        CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        return ui ? ui->nailShopScr.Get() : nullptr;
    }
    static RecyclingList* List() { return Shop()->collectionScroll->scroller; }

    Application& application() { return *app; }
    void Frame() {
        app->RunFrame();
        Graphics::WaitForGpu();
    }

    bool ok = false;

private:
    template <class Predicate>
    bool Until(Predicate done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) app->RunFrame();
        return done();
    }

    std::filesystem::path data;
    std::unique_ptr<Application> app;
    Pinaveli::GameBoot boot;
};

void BM_CollectionFill(benchmark::State& state) {
    CollectionGame game;
    if (!game.ok) {
        state.SkipWithError("the game did not reach the nail shop");
        return;
    }
    CoreUI::CollectionScroller* collection = CollectionGame::Shop()->collectionScroll;
    Application& app = game.application();
    for (auto _ : state) {
        Summary().fill.Frame([&] {
            collection->LoadLargeData();
            app.RunFrame();
        });
    }
    state.counters["rows"] = CollectionGame::List()->numberOfCells();
    state.counters["rowViews"] = CollectionGame::List()->createdViews();
    Summary().rows = CollectionGame::List()->numberOfCells();
}

// Where the list's content stands frame after frame: from the first row down to the last and back.
class ScrollPath {
public:
    explicit ScrollPath(float end) : end(end) {}
    // The frames of one whole way down and back up.
    int frames() const { return 2 * static_cast<int>(std::ceil(end / SCROLL_STEP)); }
    float Next() {
        y += step;
        if (y >= end) {
            y = end;
            step = -SCROLL_STEP;
        } else if (y <= 0) {
            y = 0;
            step = SCROLL_STEP;
        }
        return y;
    }

private:
    float end;
    float y = 0, step = SCROLL_STEP;
};

// Bare SDL's figures for a recorded scroll, read from the replay's one line of JSON.
struct BareFigures {
    bool ok = false;
    double wallMedian = 0, wallMean = 0, cpuMedian = 0, cpuMean = 0;
};

double Field(const std::string& json, const std::string& group, const std::string& name) {
    const auto at = json.find("\"" + group + "\"");
    const auto field = at == std::string::npos ? at : json.find("\"" + name + "\": ", at);
    return field == std::string::npos ? 0 : std::atof(json.c_str() + field + name.size() + 4);
}

BareFigures ReplayWithBareSdl(const std::filesystem::path& trace, int frames) {
    BareFigures bare;
    const std::string command = std::string("'") + PINAVELI_BARE_SDL_REFERENCE + "' --trace '" + trace.string() +
                                "' --frames " + std::to_string(frames);
    std::FILE* replay = popen(command.c_str(), "r");
    if (!replay) return bare;
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, replay)) out += buffer;
    bare.ok = pclose(replay) == 0 && out.find("\"wallMs\"") != std::string::npos;
    bare.wallMedian = Field(out, "wallMs", "median");
    bare.wallMean = Field(out, "wallMs", "mean");
    bare.cpuMedian = Field(out, "cpuMs", "median");
    bare.cpuMean = Field(out, "cpuMs", "mean");
    return bare;
}

void BM_CollectionScroll(benchmark::State& state) {
    const bool moving = state.range(0) == 1;
    CollectionGame game;
    if (!game.ok) {
        state.SkipWithError("the game did not reach the nail shop");
        return;
    }
    RecyclingList* list = CollectionGame::List();
    ScrollRect* scroll = list->scrollRect();
    RectTransform* content = scroll->content();
    Application& app = game.application();
    const float end = content->rect().height - scroll->viewport()->rect().height;
    const ScrollPath whole(end);
    // Still rows are taken half-way down, where the screen is full of rows as through most of the scroll.
    content->SetAnchoredPosition({0, moving ? 0 : end / 2});
    game.Frame();
    if (!moving) {
        list->SetEnabled(false);
        scroll->SetEnabled(false);
    }
    FrameTiming timing;
    int mostViews = 0;
    // One iteration is the whole way down and back.
    for (auto _ : state) {
        ScrollPath path(end);
        for (int frame = 0; frame < whole.frames(); ++frame) {
            if (moving) content->SetAnchoredPosition({0, path.Next()});
            timing.Frame([&app] { app.RunFrame(); });
            mostViews = std::max(mostViews, list->createdViews());
        }
    }
    timing.Report(state);
    state.counters["rowViews"] = mostViews;
    state.counters["frames"] = static_cast<double>(whole.frames());
    (moving ? Summary().scroll : Summary().still).Add(timing);
    Summary().rows = list->numberOfCells();

    if (moving && Summary().trace.empty()) {
        // The same way once more, every frame recorded for the bare replay. Untimed: recording reads
        // each picture back when it first meets it.
        const auto folder = std::filesystem::temp_directory_path() / "pinaveli_collection_trace";
        std::filesystem::remove_all(folder);
        content->SetAnchoredPosition({0, 0});
        game.Frame();
        ScrollPath path(end);
        for (int frame = 0; frame < whole.frames(); ++frame) {
            content->SetAnchoredPosition({0, path.Next()});
            DrawTrace::RecordNextFrame(folder.string());
            game.Frame();
        }
        Summary().tracedFrames = DrawTrace::FramesRecorded(folder.string());
        Log::SetQuiet(true);
        DrawTrace::Finish();
        Log::SetQuiet(false);
        Summary().trace = folder;
    }
    if (moving && !Summary().trace.empty()) {
        // The bare replay right after each scroll run, so both see the machine as loaded as it was
        // then: on a shared machine the load changes from one minute to the next.
        Figures& f = Summary();
        const BareFigures bare = ReplayWithBareSdl(f.trace, f.tracedFrames);
        if (!bare.ok) {
            ++f.bareFailures;
            return;
        }
        ++f.bareRuns;
        f.bareWallMedian += bare.wallMedian;
        f.bareWallMean += bare.wallMean;
        f.bareCpuMedian += bare.cpuMedian;
        f.bareCpuMean += bare.cpuMean;
    }
}

double Ratio(double game, double bare) { return bare > 0 ? game / bare : 0; }

void PrintSummary() {
    const Figures& f = Summary();
    std::printf("\nThe collection: %d designs in %d rows, 1080 x 1920 headless, milliseconds\n", DESIGNS, f.rows);
    std::printf("%-28s %8s %10s %9s %10s %9s\n", "", "frames", "wall med", "wall mean", "cpu med", "cpu mean");
    auto line = [](const char* name, std::size_t frames, double wallMed, double wallMean, double cpuMed,
                   double cpuMean) {
        std::printf("%-28s %8zu %10.2f %9.2f %10.2f %9.2f\n", name, frames, wallMed, wallMean, cpuMed, cpuMean);
    };
    auto timed = [&line](const char* name, const FrameTiming& t) {
        if (t.frames() > 0) line(name, t.frames(), t.wallMedianMs(), t.wallMeanMs(), t.cpuMedianMs(), t.cpuMeanMs());
    };
    timed("fill of the visible rows", f.fill);
    timed("scroll frame, game", f.scroll);
    timed("same rows still, game", f.still);
    if (f.trace.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(f.trace, ignored);
    if (f.bareFailures > 0)
        std::printf("scroll frame, bare SDL: %d replays of the recorded scroll failed\n", f.bareFailures);
    if (f.bareRuns == 0) return;
    // The mean over the replays of each replay's figure.
    const double runs = f.bareRuns;
    BareFigures bare;
    bare.wallMedian = f.bareWallMedian / runs;
    bare.wallMean = f.bareWallMean / runs;
    bare.cpuMedian = f.bareCpuMedian / runs;
    bare.cpuMean = f.bareCpuMean / runs;
    line("scroll frame, bare SDL", static_cast<std::size_t>(f.tracedFrames * f.bareRuns), bare.wallMedian,
         bare.wallMean, bare.cpuMedian, bare.cpuMean);
    std::printf("%-28s %8s %10.2f %9.2f %10.2f %9.2f\n", "game / bare SDL", "",
                Ratio(f.scroll.wallMedianMs(), bare.wallMedian), Ratio(f.scroll.wallMeanMs(), bare.wallMean),
                Ratio(f.scroll.cpuMedianMs(), bare.cpuMedian), Ratio(f.scroll.cpuMeanMs(), bare.cpuMean));
}

}  // namespace

BENCHMARK(BM_CollectionFill)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CollectionScroll)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
