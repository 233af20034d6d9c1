// One frame of the world at the reference size, headless: 200 sprites, optionally with masks, and
// 100 interface images on top. Run with --benchmark_repetitions
// or read the median the repetitions below report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/HeadlessScreen.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using namespace Engine;

namespace {

constexpr int SPRITES = 200;
constexpr int IMAGES = 100;

// A soft round blob, the typical shape of the game's pictures (alpha edges, mostly opaque).
std::shared_ptr<Texture> BlobTexture(int size, Rgba8 colour) {
    // Alpha comes from the distance between the pixel's centre and the rim, giving a soft edge
    // about one pixel wide. For size 64 the radius is 32: pixel (32, 32) lies 0.71 from the centre
    // and gets 255, pixel (0, 32) lies about 31.5 away and gets 126, and the corners clamp to 0.
    Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            image.SetPixel(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(a * 255)});
        }
    return Texture::FromImage(image, "blob");
}

// Builds the whole world in the constructor and tears it down in the destructor, so one Scene on
// the stack brackets a benchmark run. A caller must check open before it renders.
class Scene {
public:
    Scene(bool withMasks) {
        open = OpenHeadlessScreen();
        if (!open) return;
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Camera>();
        const Rgba8 colours[4] = {
            {250, 200, 210, 255}, {200, 230, 250, 255}, {255, 240, 200, 255}, {210, 250, 220, 255}};
        std::vector<std::shared_ptr<Sprite>> sprites;
        // Four pictures of 64, 128, 192 and 256 pixels a side, shared by the sprites, the masks
        // and the interface images.
        for (int i = 0; i < 4; ++i) sprites.push_back(Sprite::Create(BlobTexture(64 + 64 * i, colours[i])));
        // A deterministic spread over the screen (a linear congruential walk, no global generator).
        unsigned seed = 12345;
        // The seed is captured by reference, so every call moves the same sequence on; unsigned
        // overflow wraps by definition. The upper 24 bits divided by 2^24 give a fraction from 0
        // to just under 1, scaled to lo..hi.
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < SPRITES; ++i) {
            auto* object = GameObject::Create("Sprite");
            // A braced list is evaluated left to right, so x is drawn before y; adding or
            // reordering calls to next changes the layout of everything placed after it.
            object->transform()->SetPosition({next(-5.4f, 5.4f), next(-9.6f, 9.6f), 0});
            object->transform()->SetLocalEulerAngles({0, 0, next(0, 360)});
            auto* renderer = object->AddComponent<SpriteRenderer>();
            renderer->SetSprite(sprites[static_cast<std::size_t>(i % 4)]);
            // The cast truncates, so the sorting orders are 0 to 9 and many sprites share one.
            renderer->SetSortingOrder(static_cast<int>(next(0, 10)));
            // The result hand: five nails, each a mask clipping two layers.
            if (withMasks && i < 10) renderer->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        }
        if (withMasks)
            for (int i = 0; i < 5; ++i) {
                auto* object = GameObject::Create("Nail mask");
                // Masks stand in a row at x = -3, -1.5, 0, 1.5 and 3, while the ten masked sprites
                // keep their scattered positions.
                object->transform()->SetPosition({-3.0f + 1.5f * i, 2.0f, 0});
                object->AddComponent<SpriteMask>()->SetSprite(sprites[1]);
            }
        // A screen of the interface over it: 100 images on one canvas, like a shop grid.
        Canvas::AttachToGraphics();
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->ReplaceTransform<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        for (int i = 0; i < IMAGES; ++i) {
            auto* object = GameObject::Create("Image", canvasObject->transform());
            auto* rect = object->ReplaceTransform<RectTransform>();
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 0});
            rect->SetSizeDelta({150, 150});
            // Six images a row: index 7 is column 1 of row 1, at (270, 290), and index 99 is
            // column 3 of row 16, at (630, 2840).
            rect->SetAnchoredPosition(
                {90.0f + 180.0f * static_cast<float>(i % 6), 120.0f + 170.0f * static_cast<float>(i / 6)});
            object->AddComponent<UIImage>()->SetSprite(sprites[static_cast<std::size_t>(i % 4)]);
        }
    }
    // The objects go first, while Graphics is still open, and closing Graphics comes last.
    // DetachFromGraphics pairs with AttachToGraphics in the constructor.
    ~Scene() {
        World::Get().Reset();
        Canvas::DetachFromGraphics();
        Graphics::Close();
    }
    bool open = false;
};

void RunFrames(benchmark::State& state, bool withMasks) {
    Scene scene(withMasks);
    if (!scene.open) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        Graphics::RenderFrame();
        // Keeps the GPU's work inside the timed iteration; without the wait the figure could cover
        // little more than submitting the frame.
        Graphics::WaitForGpu();
    }
    // These figures describe the last frame drawn and are read here because the Scene's destructor
    // closes Graphics on return.
    state.counters["sprites"] = Graphics::lastSpritesDrawn();
    state.counters["maskLayers"] = Graphics::lastMaskLayers();
    state.SetLabel(Graphics::rendererName());
}

void BM_Frame200Sprites(benchmark::State& state) { RunFrames(state, false); }
void BM_Frame200SpritesWithMasks(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

// Five repetitions are run, but only their aggregates, such as the mean and median, are printed.
BENCHMARK(BM_Frame200Sprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame200SpritesWithMasks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
