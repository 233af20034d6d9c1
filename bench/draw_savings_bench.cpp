// What each drawing saving is worth on the loading screen at the reference size, headless: the
// screen's own pictures (a tint fill under an opaque full-screen background, the logo) and a row of
// coins drawn at their own size on whole pixels. Every variant draws the same pixels; a frame ends
// when the GPU has finished it. The CPU column is the whole process's, llvmpipe's threads included:
// on a loaded machine it is the steadier figure of the work a frame costs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/HeadlessScreen.h"
#include "engine/assets/StoreManifest.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using namespace Engine;

namespace {

const std::string RESOURCES = std::string(PINAVELI_CONTENT_DIR) + "/Resources/";

class LoadingScreen {
public:
    LoadingScreen() {
        // The constructor cannot return a failure, so it leaves the result in open. Users must
        // test that before drawing, as the scene is not built when it is false.
        open = OpenHeadlessScreen();
        if (!open) return;
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(0xFB, 0xE3, 0xEE, 0xFF));
        Canvas::AttachToGraphics();
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->ReplaceTransform<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        // Returns the image so that each call can go straight on to set a colour or a sprite.
        // Setting the anchors apart stretches an element with its parent; setting them equal makes
        // the size argument its full size.
        auto place = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
            auto* object = GameObject::Create(name, canvasObject->transform());
            auto* rect = object->ReplaceTransform<RectTransform>();
            rect->SetAnchorMin(anchorMin);
            rect->SetAnchorMax(anchorMax);
            rect->SetAnchoredPosition(position);
            rect->SetSizeDelta(size);
            return object->AddComponent<UIImage>();
        };
        // Anchors from 0 to 1 with no extra size fill the canvas. The tint is created first
        // because the background has to cover it; that overlap is what the covered-fill saving is
        // measured on.
        place("Tint", {0, 0}, {1, 1}, {}, {})->SetColor(Color::FromBytes(0xF6, 0xE2, 0xF2, 0xFF));
        place("Background", {0, 0}, {1, 1}, {}, {})->SetSprite(Picture("UI/Loading/Background.png"));
        place("Logo", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {900, 420})->SetSprite(Picture("UI/Loading/Logo.png"));
        auto coin = Picture("UI/Coin.png");
        // The row takes its size from the picture, so without the picture it is left out and the
        // rest of the screen stays.
        if (!coin) return;
        // Using the sprite's own size avoids scaling the coins, the case the point-sampling
        // variant is there to measure.
        const Vec2 size{coin->rect().width, coin->rect().height};
        // The six coins stand at x = 100, 260, 420, 580, 740 and 900, inside the 1080 width.
        for (int i = 0; i < 6; ++i)
            place("Coin", {0, 0}, {0, 0}, {100.0f + 160.0f * static_cast<float>(i), 600}, size)->SetSprite(coin);
    }
    // The objects go first, then the canvas hook, then the drawing surface they were drawn on. The
    // savings are global state, so they are put back to their defaults for the next benchmark.
    ~LoadingScreen() {
        World::Get().Reset();
        Canvas::DetachFromGraphics();
        Graphics::Close();
        Draw::SetSavings({});
    }

    static std::shared_ptr<Sprite> Picture(const std::string& path) {
        // Read as the store reads it: the manifest may keep the picture under another name (as WebP).
        static const StoreManifest manifest = StoreManifest::Read(RESOURCES);
        const std::string* storedAs = manifest.StoredAs(path);
        auto texture = TextureCache::Get().Load(RESOURCES + (storedAs ? *storedAs : path));
        return texture ? Sprite::Create(texture) : nullptr;
    }

    bool open = false;
};

// The library may call this several times for one result. Each call builds and tears down its own
// screen outside the timed loop, so loading the pictures does not enter the figures.
void RunFrames(benchmark::State& state, Draw::Savings savings) {
    LoadingScreen screen;
    if (!screen.open) {
        state.SkipWithError("no renderer");
        // After SkipWithError the function must leave without entering the loop, since there is
        // nothing to draw on.
        return;
    }
    Draw::SetSavings(savings);
    // Counters are cleared after the setup, so they hold just the frames of the loop below.
    Draw::ResetCounters();
    for (auto _ : state) {
        Graphics::RenderFrame();
        // Waiting inside the loop makes each iteration pay for its own drawing; otherwise the time
        // could cover little more than queueing the calls.
        Graphics::WaitForGpu();
    }
    const Draw::DrawCounters counters = Draw::Counters();
    const double frames = static_cast<double>(state.iterations());
    // Totals are divided by the iterations to give figures per frame: 900 calls over 100
    // iterations report 9.
    state.counters["drawCalls"] = counters.drawCalls / frames;
    state.counters["pixels"] = static_cast<double>(counters.pixelsFilled) / frames;
    state.SetLabel(Graphics::rendererName());
}

// Empty braces take the defaults of Savings. In the variants below the three flags stand, in
// order, for skipping covered fills, opaque copies and point sampling, so a reordering of the
// struct's fields would silently change what each name measures.
void BM_AllSavings(benchmark::State& state) { RunFrames(state, {}); }
void BM_NoSavings(benchmark::State& state) { RunFrames(state, {false, false, false}); }
void BM_WithoutSkippingCoveredFills(benchmark::State& state) { RunFrames(state, {false, true, true}); }
void BM_WithoutOpaqueCopies(benchmark::State& state) { RunFrames(state, {true, false, true}); }
void BM_WithoutPointSampling(benchmark::State& state) { RunFrames(state, {true, true, false}); }

}  // namespace

// The five registrations share the same settings so that their results can be compared. Each runs
// five times and reports the summary values instead of the single runs.
BENCHMARK(BM_AllSavings)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NoSavings)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WithoutSkippingCoveredFills)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WithoutOpaqueCopies)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WithoutPointSampling)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Reads the library's own flags, such as a filter, and removes them from argv, so it has to
    // come before the benchmarks are run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
