// The painting canvas's cost of a fast stroke across the hand, headless: a finger sweeping from the
// thumb to the little finger in three frames, each frame one segment stamped into the canvas pixels
// and its rectangle uploaded, as FreeDrawCanvas does while the player paints. The game's canvas is a
// quarter of the nail frame with a 3-pixel marker; the full frame with a 12-pixel marker (the same
// line on screen) is measured beside it. Each iteration is one whole stroke (three segments), GPU
// upload finished.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/HeadlessScreen.h"
#include "engine/base/Log.h"
#include "engine/fx/FreeDrawCanvas.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

constexpr int FRAME_W = 1000;
constexpr int FRAME_H = 800;

class Canvas {
public:
    explicit Canvas(int scale) {
        open = OpenHeadlessScreen();
        if (!open) return;
        const int w = FRAME_W / scale, h = FRAME_H / scale;
        auto texture = Texture::FromImage(Image(w, h, Rgba8{247, 168, 196, 255}), "DrawImage/DrawImage");
        auto* object = GameObject::Create("DrawImg");
        object->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture));
        canvas = object->AddComponent<FreeDrawCanvas>();
        canvas->SetMarkerColor(Color{0.2f, 0.6f, 0.9f, 1});
        canvas->SetMarkerWidth(12.0f / static_cast<float>(scale));
        // Station units to canvas pixels: the nail frame is 10 x 8 units around the station origin.
        toPixels = 100.0f / static_cast<float>(scale);
        centre = {w * 0.5f, h * 0.5f};
    }
    ~Canvas() {
        World::Get().Reset();
        Graphics::Close();
    }
    Vec2 At(float x, float y) const { return {centre.x + x * toPixels, centre.y - y * toPixels}; }

    bool open = false;
    FreeDrawCanvas* canvas = nullptr;

private:
    float toPixels = 1;
    Vec2 centre;
};

void RunStroke(benchmark::State& state, int scale, bool diagonal) {
    Canvas c(scale);
    if (!c.open) {
        state.SkipWithError("no renderer");
        return;
    }
    // Thumb side to little finger: more than two units a frame.
    const Vec2 points[4] = {c.At(-3.6f, diagonal ? -2.7f : 0.6f), c.At(-1.45f, diagonal ? -1.2f : 0.6f),
                            c.At(0.7f, diagonal ? 0.3f : 0.6f), c.At(2.85f, diagonal ? 1.8f : 0.6f)};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) c.canvas->DrawSegment(points[i], points[i + 1]);
        Graphics::WaitForGpu();
    }
    state.counters["segmentsPerStroke"] = 3;
    state.SetLabel(Graphics::rendererName());
}

void BM_StrokeQuarterCanvas(benchmark::State& state) { RunStroke(state, 4, false); }
void BM_StrokeQuarterCanvasDiagonal(benchmark::State& state) { RunStroke(state, 4, true); }
void BM_StrokeFullFrameCanvas(benchmark::State& state) { RunStroke(state, 1, false); }
void BM_StrokeFullFrameCanvasDiagonal(benchmark::State& state) { RunStroke(state, 1, true); }

}  // namespace

#define STROKE_BENCHMARK(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
STROKE_BENCHMARK(BM_StrokeQuarterCanvas);
STROKE_BENCHMARK(BM_StrokeQuarterCanvasDiagonal);
STROKE_BENCHMARK(BM_StrokeFullFrameCanvas);
STROKE_BENCHMARK(BM_StrokeFullFrameCanvasDiagonal);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
