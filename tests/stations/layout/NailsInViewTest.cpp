// Every phone's shape: on a tall 9 : 20 phone and on a 3 : 4 tablet, the five nails of every shape lie
// inside the screen at each station. The camera keeps the width of the parlour's working area in view
// as well as its height; with the height alone a tall phone loses the thumb.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/DataAssets.h"
#include "core/gameplay/GamePlayController.h"
#include "engine/base/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "stations/drill/NailCleanController.h"
#include "tests/support/BootedGame.h"

namespace {

using GameplayTest::BootedGame;
using GamePlay::GamePlayController;

constexpr int SHAPES = 7;  // NailDataSO 1..7

// The value picks the station opened in the test's switch. Stencil has a second role: its cases
// are the ones that also check the drill, polish and filing.
enum class Decoration { Stencil, Accessory, Painting, Marble };

// One screen size with one decoration; all the shapes are run within a single case. The name goes
// into the failure messages and the test's name, so it must keep to letters, digits and
// underscores.
struct ShapeCase {
    const char* name;
    int width, height;
    Decoration decoration;
};

// The nail pictures drawn now: the base nails under the polish and every picture of the shape (cut,
// uncut, filed, highlight), as they lie on the screen in pixels.
struct NailPicture {
    std::string what;
    Engine::Rect onScreen;
};
// The bounds are those of the moment of the call, so step the game to the state to be measured
// first. Without a main camera the list is empty, which ExpectNailsInside reports as a failure.
std::vector<NailPicture> NailPictures() {
    std::vector<NailPicture> found;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return found;
    const Engine::Affine2D toScreen = camera->WorldToScreenMatrix();
    for (Engine::SpriteRenderer* r : Engine::World::Get().FindObjectsOfType<Engine::SpriteRenderer>()) {
        // A renderer that is disabled, fully transparent or has no sprite draws nothing, so where
        // it lies does not matter. The sprite test also guards the name read below.
        if (!r->sprite() || !r->enabled() || r->color().a <= 0) continue;
        const std::string& sprite = r->sprite()->name();
        // Searching from position 0 makes rfind a prefix test: "Nails/a" gives 0 and is kept,
        // "Old/Nails/a" gives npos and is passed over. An object called BaseNail is kept whatever
        // its sprite is called.
        if (r->gameObject()->name() != "BaseNail" && sprite.rfind("Nails/", 0) != 0) continue;
        if (const auto bounds = r->TargetBounds(toScreen)) found.push_back({r->gameObject()->name() + " " + sprite, *bounds});
    }
    return found;
}

void ExpectNailsInside(const std::string& where) {
    const std::vector<NailPicture> pictures = NailPictures();
    // With no pictures the loop below would check nothing and pass, so an empty list has to fail
    // by itself.
    EXPECT_FALSE(pictures.empty()) << where << ": no nail picture is drawn";
    const float w = static_cast<float>(Engine::Screen::width), h = static_cast<float>(Engine::Screen::height);
    constexpr float SLACK = 0.5f;  // rounding of the camera's scale
    for (const NailPicture& p : pictures) {
        const Engine::Rect& r = p.onScreen;
        // On a screen 1080 wide, a picture from x = 1000 with a width of 80.4 ends at 1080.4 and
        // passes; with a width of 81 it ends at 1081 and fails.
        EXPECT_TRUE(r.x >= -SLACK && r.y >= -SLACK && r.x + r.width <= w + SLACK && r.y + r.height <= h + SLACK)
            << where << ": " << p.what << " spans x " << r.x << ".." << r.x + r.width << ", y " << r.y << ".."
            << r.y + r.height << " on a " << w << " x " << h << " screen";
    }
}

class NailsInView : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(NailsInView, AtEveryStationForEveryShape) {
    const ShapeCase c = GetParam();
    for (int shape = 1; shape <= SHAPES; ++shape) {
        const std::string of = "shape " + std::to_string(shape) + ", ";
        // Built inside the loop, so each shape starts from a newly booted game and the previous
        // one is destroyed at the end of its pass.
        BootedGame game(2, {}, {}, {c.width, c.height});
        ASSERT_TRUE(game.ok);
        ASSERT_EQ(Engine::Screen::width, c.width);
        GameController* controller = GameController::Instance();
        controller->customerData = {GamePlay::DataAssets::LoadCustomerDataSO(1),
                                    {GamePlay::CustomerRequestType::None, -1}};
        controller->Play();
        // The sequencer may still be null in the first steps, hence the check. The wait gives up
        // after 300 steps.
        ASSERT_TRUE(game.h().StepUntil(
            [] {
                const GamePlayController* s = BootedGame::Sequencer();
                return s && s->state() == GamePlay::GamePlayState::Cleaning && !BootedGame::UI()->IsTransition();
            },
            5 * 60));
        GamePlayController* sequencer = BootedGame::Sequencer();
        // The other decorations pass through the same stations unmeasured. A stencil case thus
        // measures five times per shape, an accessory or painting case twice, a marble case once.
        const bool first = c.decoration == Decoration::Stencil;  // the stations before the decoration, once
        if (first) ExpectNailsInside(of + "drill");
        if (auto* drill = dynamic_cast<GamePlay::NailCleanController*>(sequencer->nailClean.Get())) drill->DestroyThis();
        // Cleaning is not played through: shape and colour are written straight into the nail
        // data, before the polish station is started.
        sequencer->nailData.nailSO = GamePlay::DataAssets::LoadNailDataSO(shape);
        sequencer->nailData.colorSO = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, 2);
        ASSERT_TRUE(sequencer->nailData.nailSO);
        sequencer->InitNailPolish();
        game.h().StepSeconds(1.0f);
        if (first) ExpectNailsInside(of + "polish");
        sequencer->StartFilingNail();
        game.h().StepSeconds(1.5f);
        if (first) ExpectNailsInside(of + "filing");
        // There is no default, so a new Decoration needs its own case here, or no decoration
        // station would be opened.
        switch (c.decoration) {
            case Decoration::Stencil: sequencer->OnChoosingStencils(); break;
            case Decoration::Accessory: sequencer->OnChoosingAccessories(); break;
            case Decoration::Painting: sequencer->OnChoosingNailPainting(); break;
            case Decoration::Marble: sequencer->OnChoosingMarble(); break;
        }
        game.h().StepSeconds(1.5f);
        // The marble station shows its bowl first; its hand waits beside the screen until the dip.
        if (c.decoration != Decoration::Marble) ExpectNailsInside(of + c.name);
        sequencer->GameplayCompleted();
        game.h().StepSeconds(2.0f);
        ExpectNailsInside(of + "finished hand after the " + c.name);
        // The checks in ExpectNailsInside do not stop the test by themselves. This does, after the
        // whole pass: a failure at shape 3 leaves shapes 4 to 7 unrun.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NailsInView,
                         ::testing::Values(ShapeCase{"stencil", 1080, 2400, Decoration::Stencil},
                                           ShapeCase{"accessory", 1080, 2400, Decoration::Accessory},
                                           ShapeCase{"painting", 1080, 2400, Decoration::Painting},
                                           ShapeCase{"marble", 1080, 2400, Decoration::Marble},
                                           ShapeCase{"stencil", 1536, 2048, Decoration::Stencil},
                                           ShapeCase{"accessory", 1536, 2048, Decoration::Accessory},
                                           ShapeCase{"painting", 1536, 2048, Decoration::Painting},
                                           ShapeCase{"marble", 1536, 2048, Decoration::Marble}),
                         [](const auto& info) {
                             // Each decoration occurs at two sizes and test names must be unique,
                             // so the size is added, as in "stencil_1080x2400".
                             return std::string(info.param.name) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
