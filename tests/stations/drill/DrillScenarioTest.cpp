/*
 * Plays the drill station through the harness: the flakes are looked up in the station, and the
 * finger is moved so that the burr passes over them. SetUp starts a customer, ReachCleaning waits
 * until the drill may be used, and DrillOver does the strokes. Station is asked again in the waits
 * because the station removes itself when cleaning is done. The cases cover the full run into
 * polishing, one flake drilled repeatedly, a layout with no flakes, and a touch that comes before
 * the cover has lifted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DataAssets.h"
#include "core/ui/ScreenView.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/object/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/StepsUIController.h"
#include "stations/drill/NailCleanController.h"
#include "tests/support/BootedGame.h"

namespace {

using GamePlay::NailCleanController;
using GameplayTest::BootedGame;

// Null before a sequencer exists and again once the station is gone, so the same call serves as
// the wait for the drill and as the test that it has left.
GamePlay::NailCleanController* Station() {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    return sequencer ? dynamic_cast<NailCleanController*>(sequencer->nailClean.Get()) : nullptr;
}

std::vector<Engine::Transform*> Flakes(const NailCleanController& station) {
    std::vector<Engine::Transform*> flakes;
    for (int i = 0; station.partsParent && i < station.partsParent->childCount(); ++i)
        flakes.push_back(station.partsParent->GetChild(i));
    return flakes;
}

// Where the finger must be for the drill's burr to sit on `world`: the drill's pivot is under the
// finger and the burr a fixed step up its pen.
Engine::Vec2 FingerFor(const NailCleanController& station, Engine::Vec3 world) {
    // The offset is measured on the drill as it stands. With the burr at (0.5, 2) from the pivot,
    // a target of (1, 3) asks for the finger at (0.5, 1).
    const Engine::Transform* burr = station.drillTrans->Find("Spin");
    const Engine::Vec3 offset = burr->position() - station.drillTrans->position();
    return {world.x - offset.x, world.y - offset.y};
}

// With PINAVELI_SCREENS_DIR set, the scenario leaves pictures of the station for the documentation.
void Shoot(const char* name) {
    const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
    if (!dir) return;
    Engine::Image frame;
    if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
}

// A customer from Play to the drill at rest by her hand, with the cover gone.
class DrillScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        // What the home screen does as the player accepts her customer.
        GameController* controller = GameController::Instance();
        controller->customerData = {
            GamePlay::DataAssets::LoadCustomerDataSO(DataCore::DataBaseManager::Instance()->GetCustomerIDToday()),
            {GamePlay::CustomerRequestType::None, -1}};
        controller->Play();
    }
    bool ReachCleaning() {
        // The wait alone is not enough: the drill still has to come to rest, so a further second
        // is stepped. The comma makes that part yield true, and a timed-out wait skips it and
        // returns false.
        return game.h().StepUntil(
                   [] {
                       const NailCleanController* s = Station();
                       return s && s->gameObject()->activeInHierarchy() && !BootedGame::UI()->IsTransition();
                   },
                   5 * 60) &&
               (game.h().StepSeconds(1), true);
    }
    // Runs the burr over each point in turn, finger held down throughout.
    void DrillOver(const std::vector<Engine::Vec3>& points) {
        // Needs a live station and at least one point, as neither is checked. The finger is worked
        // out again for each point, and two frames there let the station see the burr before it
        // moves on.
        NailCleanController* station = Station();
        game.h().PressWorld(FingerFor(*station, points.front()));
        for (const Engine::Vec3& p : points) {
            game.h().MoveToWorld(FingerFor(*station, p));
            game.h().Step(2);
        }
        game.h().Release();
    }

    BootedGame game;
};

TEST_F(DrillScenario, DrillingEveryFlakeCompletesCleaningAndHandsOverToThePolish) {
    ASSERT_TRUE(ReachCleaning());
    NailCleanController* station = Station();
    ASSERT_NE(station, nullptr);
    CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(BootedGame::Sequencer()->state(), GamePlay::GamePlayState::Cleaning);
    EXPECT_TRUE(screen->infinityDrag->activeSelf()) << "the drill arrived and asks to be dragged";

    std::vector<Engine::Vec3> points;
    // Positions are copied before any drilling, since a drilled flake flies off and its transform
    // would lead the finger astray.
    for (Engine::Transform* flake : Flakes(*station)) points.push_back(flake->position());
    ASSERT_GE(points.size(), 5u);
    const int flakes = static_cast<int>(points.size());
    Shoot("drill-station");
    // Half the flakes drilled, the finger still down.
    NailCleanController* drilling = Station();
    game.h().PressWorld(FingerFor(*drilling, points.front()));
    // Integer halving leaves flakes for later: of 5 points, two are visited, so the bar must stand
    // between 0 and 100. DrillOver is not used here because it would lift the finger.
    for (std::size_t i = 0; i < points.size() / 2; ++i) {
        game.h().MoveToWorld(FingerFor(*drilling, points[i]));
        game.h().Step(2);
    }
    game.h().Step(6);
    const std::optional<CoreUI::ScreenView> midway = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::GameScreenUI);
    ASSERT_TRUE(midway);
    EXPECT_GT(midway->Figure("progress"), 0) << "the gameplay screen's view shows the bar filling";
    EXPECT_LT(midway->Figure("progress"), 100);
    Shoot("drill-station-cleaning");
    game.h().Release();
    DrillOver(points);

    EXPECT_FALSE(screen->infinityDrag->activeSelf());
    game.h().StepSeconds(0.6f);
    Shoot("drill-station-done");
    // From here on station points at a removed object, so the checks go through the sequencer and
    // the screen instead.
    ASSERT_TRUE(game.h().StepUntil([] { return Station() == nullptr; }, 4 * 60)) << "the station ends itself";
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    EXPECT_EQ(sequencer->state(), GamePlay::GamePlayState::Polishing);
    EXPECT_EQ(screen->stepsUI->stepId, 2);
    EXPECT_EQ(screen->stepsUI->steps[0]->sprite(), screen->stepsUI->completed);
    EXPECT_EQ(screen->stepsUI->steps[1]->sprite(), screen->stepsUI->inprogress);
    EXPECT_FALSE(screen->progressBar->gameObject()->activeSelf());
    const std::optional<CoreUI::ScreenView> after = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::GameScreenUI);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Figure("steps"), 4);
    EXPECT_EQ(after->Figure("step"), 2);
    // The view reports -1 while the bar is hidden, though the slider itself keeps its last value,
    // which is checked below.
    EXPECT_EQ(after->Figure("progress"), -1);
    EXPECT_EQ(after->phase, "working");
    EXPECT_FLOAT_EQ(screen->progressBar->progress->value(), 1.0f) << flakes << " flakes, all counted";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(DrillScenario, AFlakeCountsOnceAndTheBarShowsTheFractionCleaned) {
    ASSERT_TRUE(ReachCleaning());
    NailCleanController* station = Station();
    const std::vector<Engine::Transform*> flakes = Flakes(*station);
    ASSERT_GE(flakes.size(), 2u);
    // The flake standing furthest from its neighbours, so the burr reaches it alone.
    std::size_t alone = 0;
    float bestGap = 0;
    for (std::size_t i = 0; i < flakes.size(); ++i) {
        // gap becomes the distance to the nearest neighbour, and the largest such gap wins. Flakes
        // at x 0, 1 and 5 have gaps 1, 1 and 4, so the third is picked; a tie keeps the earlier
        // one.
        float gap = 1e9f;
        for (std::size_t j = 0; j < flakes.size(); ++j) {
            if (i == j) continue;
            const Engine::Vec3 d = flakes[i]->position() - flakes[j]->position();
            gap = std::min(gap, std::sqrt(d.x * d.x + d.y * d.y));
        }
        if (gap > bestGap) bestGap = gap, alone = i;
    }
    const Engine::Vec3 first = flakes[alone]->position();
    const Engine::Vec3 aside{first.x, -7, 0};  // below the hand, clear of every flake
    // Back and forth over the same flake, long after it has flown.
    DrillOver({first, aside, first, aside, first});
    game.h().StepSeconds(1.5f);

    // Three passes but one count: the flake's collider is switched off once it is hit, so the burr
    // cannot meet it again.
    EXPECT_EQ(station->count, 1);
    EXPECT_FALSE(station->isComplete);
    EXPECT_FALSE(flakes[alone]->GetComponent<Engine::PolygonCollider2D>()->enabled());
    EXPECT_FALSE(flakes[alone]->gameObject()->activeSelf()) << "a flown flake hides a second later";
    // With 8 flakes, one cleaned gives 0.125.
    const float fraction = 1.0f / static_cast<float>(flakes.size());
    EXPECT_FLOAT_EQ(station->Progress(), fraction);
    EXPECT_NEAR(BootedGame::UI()->gameScrUI->progressBar->progress->value(), fraction, 1e-4f);
}

TEST_F(DrillScenario, ALayoutWithNoFlakesCompletesInTheFirstFrame) {
    // Every layout emptied while the customer's hand is still loading.
    ASSERT_TRUE(game.h().StepUntil([] { return Station() != nullptr; }, 3 * 60));
    NailCleanController* station = Station();
    for (int i = 0; i < station->parts->childCount(); ++i) {
        // The removal has to be immediate because the loop waits for childCount to fall; a
        // deferred one would never let it end. With all the layouts empty, it does not matter
        // which one the station uses.
        Engine::Transform* layout = station->parts->GetChild(i);
        while (layout->childCount() > 0) Engine::GameObject::DestroyImmediate(layout->GetChild(0)->gameObject());
    }
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const NailCleanController* s = Station();
            return s && s->gameObject()->activeSelf();
        },
        3 * 60));
    EXPECT_FALSE(station->isComplete) << "Init itself does not complete";
    game.h().Step();
    EXPECT_TRUE(station->isComplete);
    EXPECT_EQ(station->count, 0);
    // No flakes count as fully cleaned, not as zero divided by zero.
    EXPECT_FLOAT_EQ(station->Progress(), 1.0f);
    ASSERT_TRUE(game.h().StepUntil([] { return Station() == nullptr; }, 4 * 60));
    EXPECT_EQ(BootedGame::Sequencer()->state(), GamePlay::GamePlayState::Polishing);
}

TEST_F(DrillScenario, TouchingTheHandWhileTheCoverIsStillUpDoesNothing) {
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const NailCleanController* s = Station();
            return s && s->gameObject()->activeSelf();
        },
        3 * 60));
    NailCleanController* station = Station();
    // The case rests on the cover still being up, so a change in timing fails here instead of
    // turning this into an ordinary drag.
    ASSERT_TRUE(BootedGame::UI()->IsTransition()) << "the cover is still lifting as the drill comes in";
    std::vector<Engine::Vec3> points;
    for (Engine::Transform* flake : Flakes(*station)) points.push_back(flake->position());
    game.h().PressWorld(FingerFor(*station, points.front()));
    EXPECT_FALSE(station->isCleaning);
    for (const Engine::Vec3& p : points) game.h().MoveToWorld(FingerFor(*station, p));
    EXPECT_EQ(station->count, 0);
    // The drill must not have followed the finger either, so its x is compared with where the last
    // move would have put it.
    EXPECT_NE(station->drillTrans->position().x, FingerFor(*station, points.back()).x);
    game.h().Release();
    EXPECT_EQ(station->count, 0);
}

}  // namespace
