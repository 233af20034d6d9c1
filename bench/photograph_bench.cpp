// The cost of the finished hand's photograph, step by step as the hand result takes it, headless at
// 1080 x 1920: the scene drawn again without the platform's layers and read back, the screenshot
// encoded and written as JPEG, the thumbnail resized on the GPU to a fifth and read back, and the
// thumbnail written. The capture's steps run in three frames, so each figure is what one frame pays.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/HeadlessScreen.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

// A photograph-like scene: a full-screen background and a hand-sized picture over it, both with
// detail, so the JPEG encoder has real work.
class Scene {
public:
    Scene() {
        open = OpenHeadlessScreen();
        if (!open) return;
        Image backdrop(1080, 1920), hand(1080, 1700);
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x) {
                backdrop.SetPixel(x, y, {static_cast<std::uint8_t>(200 + (x * 7 + y) % 50),
                                         static_cast<std::uint8_t>(180 + (y / 9) % 60), 220, 255});
                if (y < 1700 && (x - 540) * (x - 540) + (y - 900) * (y - 900) < 400 * 400)
                    hand.SetPixel(x, y, {240, static_cast<std::uint8_t>(200 + (x ^ y) % 40), 190, 255});
            }
        Add("BG", backdrop, 0);
        Add("Hand", hand, 1);
    }
    ~Scene() {
        World::Get().Reset();
        Graphics::Close();
    }
    bool open = false;

private:
    static void Add(const char* name, const Image& pixels, int order) {
        auto* object = GameObject::Create(name);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::Create(Texture::FromImage(pixels, name)));
        renderer->SetSortingOrder(order);
    }
};

const std::string& Folder() {
    static const std::string folder = (std::filesystem::temp_directory_path() / "pinaveli_photograph_bench").string();
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_PhotographCapture(benchmark::State& state) {
    Scene scene;
    if (!scene.open) return state.SkipWithError("no drawing surface");
    Image frame;
    for (auto _ : state) {
        Graphics::CapturePhoto(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}

void BM_PhotographScreenshotJpg(benchmark::State& state) {
    Scene scene;
    if (!scene.open) return state.SkipWithError("no drawing surface");
    Image frame;
    Graphics::CapturePhoto(frame);
    const std::string path = Folder() + "/screenshot.jpg";
    for (auto _ : state) benchmark::DoNotOptimize(frame.SaveJpg(path, 90));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_PhotographThumbnail(benchmark::State& state) {
    Scene scene;
    if (!scene.open) return state.SkipWithError("no drawing surface");
    Image frame;
    Graphics::CapturePhoto(frame);
    const auto texture = Texture::FromImage(frame, "Screenshot");
    const std::string path = Folder() + "/thumbnail.jpg";
    for (auto _ : state) {
        auto target = RenderTarget::Create(216, 384);
        target->DrawStretched(*texture);
        Image thumbnail;
        target->ReadPixels(thumbnail);
        thumbnail.SaveJpg(path, 85);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

}  // namespace

BENCHMARK(BM_PhotographCapture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotographScreenshotJpg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotographThumbnail)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
