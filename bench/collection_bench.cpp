// The design collection with 200 saved designs, the whole game booted headless at the reference
// size. Two questions: what filling the rows in sight costs when the collection tab opens (each row
// decodes its two thumbnails on the spot and releases unused pictures), and what a frame of scrolling
// through all hundred rows costs next to drawing the same thumbnails with nothing moving.
//
//   BM_CollectionFill            the list rebuilt from the saved count and its visible rows filled
//   BM_CollectionScroll/<moving>
//       1: the list scrolled 40 reference units a frame from the first row to the last and back, rows
//          scrolling in filled (thumbnails decoded), rows scrolling out recycled
//       0: the same rows drawn, the list and its scroll view switched off
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/ui/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/fx/RecyclingList.h"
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
    for (auto _ : state) {
        collection->LoadLargeData();
        game.Frame();
    }
    state.counters["rows"] = CollectionGame::List()->numberOfCells();
    state.counters["rowViews"] = CollectionGame::List()->createdViews();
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
    const float end = content->rect().height - scroll->viewport()->rect().height;
    // Half-way down, so the still rows are as many as the moving ones can be.
    content->SetAnchoredPosition({0, end / 2});
    game.Frame();
    if (!moving) {
        list->SetEnabled(false);
        scroll->SetEnabled(false);
    }
    float y = end / 2, step = 40;
    long long frames = 0;
    int mostViews = 0;
    for (auto _ : state) {
        if (moving) {
            y += step;
            if (y > end || y < 0) {
                step = -step;
                y += 2 * step;
            }
            content->SetAnchoredPosition({0, y});
        }
        game.Frame();
        mostViews = std::max(mostViews, list->createdViews());
        ++frames;
    }
    state.counters["rowViews"] = mostViews;
    state.counters["frames"] = static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_CollectionFill)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CollectionScroll)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
