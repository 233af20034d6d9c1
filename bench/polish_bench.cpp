// The powder polish at the reference size, headless. Two questions: what one frame of rubbing costs
// a scratch mask (brush stamps, the shown pixels recomposed, the touched rectangle uploaded), and what
// a whole frame at the polish station costs next to drawing the same sprites with nothing else.
//
//   BM_ScratchMaskRubFrame/<surface>/<pixels moved per frame>
//       surface 0: a full-screen 1080 x 1920 surface; 1: one of the station's 1000 x 800 masks
//   BM_PolishStationFrame/<rubbing>
//       1: the station rubbing (finger moving over the nails, both masks live, brush following)
//       0: the same objects drawn with the station, its masks and the brush switched off
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/FrameTiming.h"
#include "bench/HeadlessScreen.h"
#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "core/sound/SoundManager.h"
#include "engine/app/Application.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Log.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/template/Template.h"
#include "shared/fx/EffectComponents.h"
#include "stations/polish/FollowingMouse.h"
#include "stations/polish/NailPolishController.h"
#include "stations/polish/NailPolishUI.h"
#include "stations/polish/PolishComponents.h"

using namespace Engine;

namespace {

constexpr float BRUSH_SCALE = 1.7f;  // as the station's template authors it

// Fills every pixel with one opaque colour, so the picture's content adds no variation between the
// two surface sizes.
std::shared_ptr<Sprite> SurfacePicture(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, {240, 236, 244, 255});
    return Sprite::Create(Texture::FromImage(image, "surface"));
}

// A zigzag over the surface, `step` pixels a frame, rows one brush apart.
class Stroke {
public:
    Stroke(int w, int h, float step) : width(static_cast<float>(w)), height(static_cast<float>(h)), step(step) {}
    // Returns the current point and then moves on, so the first call gives (20, 20). Past the
    // 20-pixel margin the direction flips and y drops by 64 * 1.7 = 108.8, but x is not pulled
    // back: at width 1000 and step 120 the points run 860, 980, 1100, then 980 again on the new
    // row. At height 800 the seventh drop would reach 781.6, above 780, so y returns to 20 after
    // seven rows.
    Vec2 Next() {
        Vec2 p = point;
        point.x += direction * step;
        if (point.x < 20 || point.x > width - 20) {
            direction = -direction;
            point.y += 64 * BRUSH_SCALE;
            if (point.y > height - 20) point.y = 20;
        }
        return p;
    }

private:
    float width, height, step;
    Vec2 point{20, 20};
    float direction = 1;
};

// Times one ScratchSegment per iteration along a Stroke, with the object, mask and picture made
// beforehand. The first argument selects the surface and the second the pixels moved per frame.
void BM_ScratchMaskRubFrame(benchmark::State& state) {
    const bool open = OpenHeadlessScreen();
    if (!open) {
        state.SkipWithError("no renderer");
        return;
    }
    const bool fullScreen = state.range(0) == 0;
    const int w = fullScreen ? 1080 : 1000, h = fullScreen ? 1920 : 800;
    {
        auto* object = GameObject::Create("Surface");
        object->AddComponent<SpriteRenderer>();
        auto* mask = object->AddComponent<ScratchRevealMask>();
        mask->SetSurfaceSprite(SurfacePicture(w, h));
        mask->SetBrushScale({BRUSH_SCALE, BRUSH_SCALE});
        mask->SetScratchEnabled(true);
        int listened = 0;
        // The listener keeps a reference to the counter, so the counter has to stay alive for as
        // long as rubbing can report progress.
        mask->AddProgressListener([&listened](float) { ++listened; });
        Stroke stroke(w, h, static_cast<float>(state.range(1)));
        // The first point is taken before timing, so each iteration needs one new point and joins
        // it to the previous one without gaps.
        Vec2 from = stroke.Next();
        for (auto _ : state) {
            const Vec2 to = stroke.Next();
            mask->ScratchSegment(from, to);
            from = to;
            // The upload is queued on the GPU; a frame is only done once it has landed.
            Graphics::WaitForGpu();
            // Once progress passes 0.95 the mask is cleared with the timer stopped. The wait for
            // the GPU belongs inside the pause too, or the work queued by the clearing would be
            // charged to the next segment.
            if (mask->progress() > 0.95f) {
                state.PauseTiming();
                mask->ClearInstantly();
                Graphics::WaitForGpu();
                state.ResumeTiming();
            }
        }
        state.counters["progressEvents"] = listened;
        state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
    }
    // The world is emptied before Graphics closes, so the objects go while the renderer is still
    // there.
    World::Get().Reset();
    Graphics::Close();
}

// The sequencer's part in a station run on its own: shape 1, normal powder 3.
class BenchSequencer : public Behaviour, public GamePlay::NailPolishSequencer {
public:
    // Filled in by the benchmark after the template is instantiated. The methods below test it
    // first, so until then they only store what they are given.
    Ref<GamePlay::NailPolishController> station;
    GamePlay::NailFullData nailData;
    // If no data loads for the id, nailSO is left null and the station is not called.
    void SetDataNailPolish(int id) override {
        nailData.nailSO = GamePlay::DataAssets::LoadNailDataSO(id);
        if (station && nailData.nailSO) station->SetData(nailData.nailSO, 1);
    }
    // The colour is stored before the station is told, because ChooseColor takes no argument and
    // the choice is exposed only through currentNailData.
    void ChooseColorNailPolish(std::shared_ptr<const GamePlay::ColorDataSO> so) override {
        nailData.colorSO = std::move(so);
        if (station) station->ChooseColor();
    }
    void ConfirmNailPolishColor() override {
        if (station) station->ConfirmNailColor();
    }
    void OnCompleteNailPolish() override {}
    void StartFilingNail() override {}
    const GamePlay::NailFullData& currentNailData() const override { return nailData; }

protected:
    // Registers this object as the current sequencer as soon as it wakes.
    void Awake() override { SetCurrent(this); }
};

void BM_PolishStationFrame(benchmark::State& state) {
    const bool rubbing = state.range(0) == 1;
    AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.contentDir = PINAVELI_CONTENT_DIR;
    Log::SetQuiet(true);
    auto app = std::make_unique<Application>(options);
    const bool ready = app->Init();
    Log::SetQuiet(false);
    if (!ready) {
        state.SkipWithError("no application");
        return;
    }
    // A headless application draws only the frames something reads; a measured frame is drawn, as
    // --stats measures them.
    Graphics::SetDrawOnDemand(false);
    GamePlay::RegisterEffectComponents();
    GamePlay::RegisterPolishComponents();
    GamePlay::DataAssets::SetRoot(std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources");
    auto store = PreferenceStore::InMemory();
    {
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Camera>();
        auto* managers = GameObject::Create("Managers");
        auto* db = managers->AddComponent<DataCore::DataBaseManager>(*store);
        db->SetTutIndex(DataCore::DataBaseManager::TUT_INDEX_FINISHED);
        auto* game = managers->AddComponent<GameController>();
        game->customerData.so = GamePlay::DataAssets::LoadCustomerDataSO(1);
        managers->AddComponent<CoreSound::SoundManager>()->BuildPool();
        auto* sequencer = managers->AddComponent<BenchSequencer>();

        auto* root = GameObject::Create("GamePlay");
        root->transform()->SetLocalPosition({0.1f, 1.1f, 0});
        auto* hand = GameObject::Create("Hand", root->transform());
        hand->transform()->SetLocalPosition({0, -4.5f, 0});
        auto* finger = hand->AddComponent<SpriteRenderer>();
        finger->SetSprite(SpriteStore::LoadStreaming("Hand/1/Finger.png"));
        finger->SetSortingOrder(-1);
        GameObject* instance = Template::Instantiate("Gameplay/NailPolish", root->transform());
        auto* station = instance ? instance->GetComponent<GamePlay::NailPolishController>() : nullptr;
        if (!station) {
            state.SkipWithError("no station template");
            return;
        }
        sequencer->station = station;
        station->SetBaseNailSprite(SpriteStore::LoadStreaming("Hand/1/BaseNail.png"));
        station->Init();
        station->MoveForm();
        for (int i = 0; i < 60; ++i) app->RunFrame();
        sequencer->SetDataNailPolish(1);
        sequencer->ChooseColorNailPolish(GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, 3));
        for (int i = 0; i < 40; ++i) app->RunFrame();
        sequencer->ConfirmNailPolishColor();
        for (int i = 0; i < 5; ++i) app->RunFrame();

        if (!rubbing) {
            // What is left is drawing: the same renderers with the same pictures, nothing moving.
            station->SetEnabled(false);
            station->GetComponent<GamePlay::NailPolishUI>()->SetEnabled(false);
            station->cardA->SetEnabled(false);
            station->cardB->SetEnabled(false);
            station->brush->SetEnabled(false);
        }
        const Vec2 origin = {0.1f, 1.1f};
        auto pixel = [](Vec2 world) {
            const Vec3 p = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
            return Vec2{p.x, p.y};
        };
        // The left half of the hand only, so the polish never reaches its end while measured.
        float x = -4.6f, y = 3.8f, dir = 1;
        if (rubbing) {
            Input::Queue({PointerEvent::Kind::Move, pixel(origin + Vec2{x, y}), 0});
            Input::Queue({PointerEvent::Kind::Down, pixel(origin + Vec2{x, y}), 0});
        }
        FrameTiming timing;
        for (auto _ : state) {
            if (rubbing) {
                x += dir * 0.3f;
                if (x > -0.2f || x < -4.6f) {
                    dir = -dir;
                    y -= 0.42f;
                    if (y < -3.0f) y = 3.8f;
                }
                Input::Queue({PointerEvent::Kind::Move, pixel(origin + Vec2{x, y}), 0});
            }
            timing.Frame([&app] { app->RunFrame(); });
        }
        timing.Report(state);
        state.counters["sprites"] = Graphics::lastSpritesDrawn();
        state.counters["rubbed%"] = (station->cardA->progress() + station->cardB->progress()) * 50;
    }
    app.reset();
}

}  // namespace

// Two surfaces times three speeds make six runs, each repeated three times.
BENCHMARK(BM_ScratchMaskRubFrame)
    ->ArgsProduct({{0, 1}, {12, 40, 120}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PolishStationFrame)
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
