/*
 * Plays the accessory station in a booted game, from choosing the option to the accessory resting
 * on the nail. OpenPopup takes a DecorationGame as far as the popup; a test then tries accessories
 * from the list, presses the done button and holds or drags the finger to let the accessory
 * travel. The time scale is shared by the whole game and is the state to watch: lifting the finger
 * during placing sets it to 0, and landing or leaving the station must bring it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/data/Config.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ListItem.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/RequestBubbleUIController.h"
#include "stations/accessory/AccessoriesController.h"
#include "stations/accessory/ChooseAccessoriesPopup.h"
#include "stations/drill/Dragger.h"
#include "tests/support/DecorationGame.h"

namespace {

using GamePlay::AccessoriesController;
using GamePlay::ChooseAccessoriesPopup;
using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

// Gives null when there is no sequencer, and also when its accessory slot is empty or holds
// another type. It is looked up afresh on each call, so a test can use it to see that the station
// has gone.
AccessoriesController* Station() {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    return sequencer ? dynamic_cast<AccessoriesController*>(sequencer->accessory.Get()) : nullptr;
}

ChooseAccessoriesPopup* Popup() { return BootedGame::UI()->chooseAccessoriesPop.Get(); }

// Needs a live station, so call it only once the popup has been reached.
Engine::Transform* Icon() { return Station()->icon->transform(); }

// Where the middle finger's nail bed is in the station's own coordinates (the hand's pictures are
// drawn around it); the accessory has to land there.
constexpr Engine::Vec2 MIDDLE_NAIL{-0.487f, 1.744f};

// The accessory option chosen and its popup up.
bool OpenPopup(DecorationGame& game, int shapeId = 1,
               GamePlay::CustomerRequestData request = {GamePlay::CustomerRequestType::None, -1}) {
    // A game that cannot reach the decoration stage stops here, before the sequencer is used.
    if (!game.Reach(shapeId, 1, request)) return false;
    BootedGame::Sequencer()->OnChoosingAccessories();
    // The popup may take up to 60 frames to appear. Once it exists, the comma expression steps a
    // further 0.6 s to let it settle and then yields true; if it never comes, that part is skipped
    // and the result is false.
    return game.h().StepUntil([] { return Popup() != nullptr; }, 60) && (game.h().StepSeconds(0.6f), true);
}

class AccessoryScenario : public ::testing::Test {
protected:
    // The accessory option chosen and its popup up.
    bool ReachPopup() { return OpenPopup(game); }
    void Try(int id) {
        Popup()->list.Item(id)->myBtn->Press();
        game.h().Step();
    }
    // Returns with the finger still down, and the clock runs while it is. The caller has to
    // release it, which freezes the game if the accessory has not landed.
    void ConfirmAndPress() {
        Popup()->doneBtn->Press();
        game.h().Step();
        game.h().PressWorld({0, 0});
        game.h().Step();
    }
    Engine::Vec3 IconInStation() const {
        const Engine::Vec3 world = Icon()->position();
        return Station()->transform()->InverseTransformPoint(world);
    }

    DecorationGame game;
};

TEST(AccessoryLanding, TheAccessoryLandsOnTheSameNailPointWhateverTheShape) {
    for (const int shape : {1, 4, 7}) {
        SCOPED_TRACE(shape);
        DecorationGame fresh;
        ASSERT_TRUE(OpenPopup(fresh, shape));
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        Popup()->list.Item(3)->myBtn->Press();
        // Lets the accessory slide in to its resting place before it is confirmed; the slide is
        // over within 1.1 s.
        fresh.h().StepSeconds(1.2f);
        Popup()->doneBtn->Press();
        fresh.h().Step();
        // Held still: the clock runs while the finger is down, so the accessory travels.
        fresh.h().PressWorld({0, 0});
        fresh.h().StepSeconds(0.7f);
        EXPECT_TRUE(Station()->placed());
        const Engine::Vec3 local = Icon()->localPosition();
        EXPECT_NEAR(local.x, AccessoriesController::ICON_LANDING.x, 1e-4f);
        EXPECT_NEAR(local.y, AccessoriesController::ICON_LANDING.y, 1e-4f);
        // The local position above is relative to the icon's parent, so it would look right even
        // if that parent were misplaced for one shape. Converting through world space into the
        // station's coordinates checks the point on the hand itself.
        const Engine::Vec3 onNail = Station()->transform()->InverseTransformPoint(Icon()->position());
        EXPECT_NEAR(onNail.x, MIDDLE_NAIL.x, 0.02f);
        EXPECT_NEAR(onNail.y, MIDDLE_NAIL.y, 0.02f);
        if (shape == 1) DecorationGame::Shoot("accessory-placed");
        fresh.h().Release();
        // Landing alone does not finish the decoration; the sequencer reaches its finished state a
        // little later.
        fresh.h().StepSeconds(1.4f);
        EXPECT_EQ(sequencer->state(), GamePlay::GamePlayState::Finished);
        EXPECT_EQ(sequencer->nailData.option, GamePlay::NailOption::Accessory);
        EXPECT_EQ(sequencer->accessoryData.id, 3);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(AccessoryScenario, EachTryReplacesTheLastAndDoneWaitsForATry) {
    ASSERT_TRUE(ReachPopup());
    EXPECT_FALSE(Popup()->doneBtn->gameObject()->activeSelf());
    EXPECT_EQ(Station()->icon->sprite(), nullptr);
    EXPECT_EQ(Popup()->View().items.size(), static_cast<std::size_t>(CONFIG::AMOUNT_ACCESSORIES));

    Try(2);
    // Half a second is less than the 1.1 s allowed for a slide, so the second choice arrives soon
    // after the first and has to replace it cleanly.
    game.h().StepSeconds(0.5f);
    Try(5);
    EXPECT_TRUE(Popup()->doneBtn->gameObject()->activeSelf());
    EXPECT_GT(Icon()->localPosition().x, 8.0f) << "a new try starts again from the side";
    game.h().StepSeconds(1.1f);
    DecorationGame::Shoot("accessory-tried");
    EXPECT_NEAR(Icon()->localPosition().x, AccessoriesController::ICON_TRY_X, 1e-4f);
    ASSERT_NE(Station()->icon->sprite(), nullptr);
    EXPECT_TRUE(Station()->icon->sprite()->name().ends_with("Accessories/5/5.png"))
        << Station()->icon->sprite()->name();
    EXPECT_EQ(BootedGame::Sequencer()->accessoryData.id, 5);
}

TEST_F(AccessoryScenario, LiftingTheFingerFreezesTheAccessoryAndADragResumesIt) {
    ASSERT_TRUE(ReachPopup());
    Try(1);
    game.h().StepSeconds(1.1f);
    ConfirmAndPress();
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    const Engine::Vec3 frozen = Icon()->localPosition();
    game.h().StepSeconds(1);
    // Exact equality is intended: with the time scale at 0, a full second of frames must not move
    // the accessory at all.
    EXPECT_EQ(Icon()->localPosition(), frozen);
    EXPECT_TRUE(Station()->placing());
    DecorationGame::Shoot("accessory-placing");

    // A drag runs the clock again until the accessory is on the nail.
    game.h().Press({540, 900});
    // The finger swings between x 500 on odd frames and 580 on even ones, so each frame brings a
    // new movement. The loop ends at the landing, or after 50 frames if it never comes.
    for (int i = 1; i <= 50 && !Station()->placed(); ++i) {
        game.h().MoveTo({540.0f + static_cast<float>(i % 2 == 0 ? 40 : -40), 900});
        game.h().Step();
    }
    EXPECT_TRUE(Station()->placed());
    // The same gesture that froze the clock earlier must leave it running now that the accessory
    // has landed.
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the drag pad has gone with the landing";
    EXPECT_FALSE(BootedGame::UI()->dragger->gameObject()->activeSelf());
}

TEST_F(AccessoryScenario, AStationLeftWhileTheGameIsFrozenStartsTheClockAgain) {
    ASSERT_TRUE(ReachPopup());
    Try(1);
    game.h().StepSeconds(1.1f);
    ConfirmAndPress();
    game.h().Release();
    game.h().Step();
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    // Another decoration chosen (or the gameplay released) with the accessory on its way.
    BootedGame::Sequencer()->OnChoosingNailPainting();
    // Checked before any step: the clock is handed back within the call that leaves the station,
    // while the station itself is only looked for as gone after the next frame.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.h().Step();
    EXPECT_EQ(Station(), nullptr);
    EXPECT_FALSE(BootedGame::UI()->dragger->gameObject()->activeSelf());
}

TEST(AccessoryRequest, OnlyAnAccessoryRequestInTheCatalogueShowsItsBubble) {
    struct Case {
        GamePlay::CustomerRequestType type;
        int id;
        bool shown;
    };
    // Valid ids run from 1 to the catalogue's size. The cases take one inside, the last valid one,
    // and the nearest invalid one at each end; the final case has a valid id but the wrong kind of
    // request.
    const Case cases[] = {
        {GamePlay::CustomerRequestType::Accessory, 4, true},
        {GamePlay::CustomerRequestType::Accessory, CONFIG::AMOUNT_ACCESSORIES, true},
        {GamePlay::CustomerRequestType::Accessory, 0, false},
        {GamePlay::CustomerRequestType::Accessory, CONFIG::AMOUNT_ACCESSORIES + 1, false},
        {GamePlay::CustomerRequestType::Stencil, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
        // The request is handed over while the game is being brought to the decoration stage, so
        // each case needs a game of its own.
        DecorationGame fresh;
        ASSERT_TRUE(OpenPopup(fresh, 1, {c.type, c.id}));
        fresh.h().StepSeconds(0.5f);
        EXPECT_EQ(BootedGame::UI()->gameScrUI->accessoryRequest->gameObject()->activeSelf(), c.shown);
    }
}

}  // namespace
