// The gameplay screen's steps bar stays on top of the world: at every station, the tool the player
// moves (drill, powder brush, file, stencil brush, accessory, marker, dropper) passes under it. The
// tool is put over a step of the bar, and wherever it would show with the bar hidden, the frame with
// the bar shown must be exactly the bar's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/gameplay/GamePlayController.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/StepsUIController.h"
#include "shared/fx/SkeletonAnimatorController.h"
#include "stations/accessory/AccessoriesController.h"
#include "stations/drill/NailCleanController.h"
#include "stations/filing/NailFileController.h"
#include "stations/marble/MarbleController.h"
#include "stations/painting/NailPaintingController.h"
#include "stations/polish/FollowingMouse.h"
#include "stations/polish/NailPolishController.h"
#include "stations/stencil/StencilController.h"
#include "tests/support/DecorationGame.h"

namespace {

using Engine::Vec2;
using GamePlay::GamePlayController;
using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

GamePlayController* Sequencer() { return BootedGame::Sequencer(); }

template <class T, class Station>
T* As(const Engine::Ref<Station>& station) {
    return dynamic_cast<T*>(station.Get());
}

struct Station {
    const char* name;
    // Brings the station up with its tool on screen; the tool's transform, or null.
    std::function<Engine::Transform*(DecorationGame&)> reach;
    // Where on the tool (its own units) to put over the step, so that its picture covers the step.
    Vec2 grip{0, 0};
    // The picture of the tool under the bar left for the documentation (PINAVELI_SCREENS_DIR), if any.
    const char* shot = nullptr;
};

void PrintTo(const Station& station, std::ostream* out) { *out << station.name; }

Engine::Transform* Polish(DecorationGame& game) {
    Sequencer()->InitNailPolish();
    game.h().StepSeconds(1.5f);
    Sequencer()->SetDataNailPolish(1);
    Sequencer()->ChooseColorNailPolish(GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, 3));
    game.h().StepSeconds(0.6f);
    Sequencer()->ConfirmNailPolishColor();
    game.h().StepSeconds(1.0f);
    auto* station = As<GamePlay::NailPolishController>(Sequencer()->nailPolish);
    return station && station->brush ? station->brush->transform() : nullptr;
}

const Station STATIONS[] = {
    {"drill",
     [](DecorationGame& game) -> Engine::Transform* {
         // The drill was put away to reach the decorations; it comes back as it was.
         auto* station = As<GamePlay::NailCleanController>(Sequencer()->nailClean);
         if (!station) return nullptr;
         station->gameObject()->SetActive(true);
         game.h().StepSeconds(1.0f);
         return station->drillTrans;
     },
     {0, 1.0f}},
    {"powder brush", Polish, {0, 0.6f}, "polish-brush-under-steps"},
    {"file",
     [](DecorationGame& game) -> Engine::Transform* {
         Sequencer()->StartFilingNail();
         game.h().StepSeconds(1.5f);
         auto* station = As<GamePlay::NailFileController>(Sequencer()->nailFile);
         return station && station->file ? station->file->transform() : nullptr;
     }},
    {"stencil brush",
     [](DecorationGame& game) -> Engine::Transform* {
         Sequencer()->OnChoosingStencils();
         game.h().StepSeconds(1.0f);
         auto* station = As<GamePlay::StencilController>(Sequencer()->stencil);
         return station && station->brush ? station->brush->transform() : nullptr;
     },
     {0, 0.6f}},
    {"accessory",
     [](DecorationGame& game) -> Engine::Transform* {
         Sequencer()->OnChoosingAccessories();
         game.h().StepSeconds(1.0f);
         Sequencer()->OnChoosingAccessoryItem(3);
         game.h().StepSeconds(1.2f);
         auto* station = As<GamePlay::AccessoriesController>(Sequencer()->accessory);
         return station && station->icon ? station->icon->transform() : nullptr;
     }},
    {"marker",
     [](DecorationGame& game) -> Engine::Transform* {
         Sequencer()->OnChoosingNailPainting();
         game.h().StepSeconds(1.0f);
         auto* station = As<GamePlay::NailPaintingController>(Sequencer()->nailPainting);
         return station && station->brush ? station->brush->transform() : nullptr;
     },
     {0, 1.2f}},
    {"dropper",
     [](DecorationGame& game) -> Engine::Transform* {
         Sequencer()->OnChoosingMarble();
         game.h().StepSeconds(1.0f);
         auto* station = As<GamePlay::MarbleController>(Sequencer()->marble);
         return station ? station->brush.Get() : nullptr;
     },
     {0, -1.2f},
     "marble-dropper-under-steps"},
};

// The frame as the scene stands now, drawn without running a step of the game.
Engine::Image DrawNow() {
    Engine::Graphics::RequestFrame();
    Engine::Graphics::RenderFrame();
    Engine::Image frame;
    EXPECT_TRUE(Engine::Graphics::CaptureScreen(frame));
    return frame;
}

bool Same(Engine::Rgba8 a, Engine::Rgba8 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class HudOnTop : public ::testing::TestWithParam<Station> {};

TEST_P(HudOnTop, TheToolPassesUnderTheStepsBar) {
    const Station& station = GetParam();
    DecorationGame game;
    ASSERT_TRUE(game.Reach());
    Engine::Transform* tool = station.reach(game);
    ASSERT_NE(tool, nullptr) << "no tool";
    tool->gameObject()->SetActive(true);
    Engine::Tween::Kill(tool);

    CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->stepsUI, nullptr);
    Engine::GameObject* bar = screen->stepsUI->gameObject();
    ASSERT_TRUE(bar->activeInHierarchy()) << "the steps bar is up at every station";
    const auto* step = dynamic_cast<const Engine::RectTransform*>(bar->transform()->Find("Step2"));
    ASSERT_NE(step, nullptr);
    const Engine::Rect r = step->rect();
    const Vec2 centre = step->LocalToScreenMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2});
    // Well inside the circle (a radius of 44 in the step's 110): a disc of 30 pixels at 1080 wide.
    const float radius = step->LocalToScreenMatrix().ApplyVector({r.width * 0.27f, 0}).x;

    // The tool's grip over the step's centre, or far off the screen.
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vec3 over = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
    const Engine::Vec3 grip = tool->TransformPoint({station.grip.x, station.grip.y, 0}) - tool->position();
    const auto place = [&](bool onTheBar) {
        const Engine::Vec3 at = onTheBar ? Engine::Vec3{over.x, over.y, 0} - grip : Engine::Vec3{100, 100, 0};
        tool->SetPosition({at.x, at.y, tool->position().z});
    };

    place(true);
    bar->SetActive(false);
    const Engine::Image toolAlone = DrawNow();
    place(false);
    const Engine::Image neither = DrawNow();
    bar->SetActive(true);
    const Engine::Image barAlone = DrawNow();
    place(true);
    const Engine::Image both = DrawNow();
    if (const char* dir = std::getenv("PINAVELI_SCREENS_DIR"); dir && station.shot)
        both.SavePng(std::string(dir) + "/" + station.shot + ".png");

    int covered = 0, showingThrough = 0;
    const int h = toolAlone.height();
    for (int dy = -static_cast<int>(radius); dy <= radius; ++dy)
        for (int dx = -static_cast<int>(radius); dx <= radius; ++dx) {
            if (dx * dx + dy * dy > radius * radius) continue;
            const int x = static_cast<int>(centre.x) + dx, y = h - 1 - (static_cast<int>(centre.y) + dy);
            if (Same(toolAlone.GetPixel(x, y), neither.GetPixel(x, y))) continue;
            ++covered;
            if (!Same(both.GetPixel(x, y), barAlone.GetPixel(x, y))) ++showingThrough;
        }
    ASSERT_GT(covered, 100) << "the tool was not put over the step";
    EXPECT_EQ(showingThrough, 0) << "of " << covered << " pixels of the tool over the step";
}

INSTANTIATE_TEST_SUITE_P(Stations, HudOnTop, ::testing::ValuesIn(STATIONS), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

}  // namespace
