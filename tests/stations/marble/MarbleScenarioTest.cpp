/*
 * Plays the marble station through a booted game and checks what is recorded, drawn, heard and
 * kept in memory along the way. The usual path is OpenPatterns, a press on a pattern's list item,
 * then for each ring a wait for the colour list, a colour press and a Done press, and last a
 * finger held on the world while the hand is dipped. The station and its popups are looked up
 * again at each use, because they appear and go during a run. The time scale is shared state: the
 * dip waits at 0 until a finger is down, so a test that reaches it has to press, or leave the
 * station, before the game moves on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/data/Config.h"
#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/DataAssets.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ListItem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/RequestBubbleUIController.h"
#include "stations/chooser/ChooseNailOptionPopup.h"
#include "stations/marble/ChooseMarbleColorsPopup.h"
#include "stations/marble/ChooseMarblePopup.h"
#include "stations/marble/MarbleController.h"
#include "tests/support/DecorationGame.h"

namespace {

using GamePlay::MarbleController;
using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

// Null when there is no sequencer, when it holds no marble station, or when what it holds is of
// another type. Tests rely on that null to see that the station has been released.
MarbleController* Station() {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    return sequencer ? dynamic_cast<MarbleController*>(sequencer->marble.Get()) : nullptr;
}

GamePlay::ChooseMarblePopup* PatternPopup() { return BootedGame::UI()->chooseMarblePop.Get(); }
GamePlay::ChooseMarbleColorsPopup* ColourPopup() { return BootedGame::UI()->chooseMarbleColorsPop.Get(); }

// The null check lets this serve as a StepUntil condition before the popup has been spawned.
bool ColourPopupShown() {
    const GamePlay::ChooseMarbleColorsPopup* popup = ColourPopup();
    return popup && popup->gameObject()->activeSelf();
}

Engine::Color MarbleColour(int id) {
    return GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::Marble, id)->color;
}

// The marble option chosen, the hand gone and the pattern list up.
bool OpenPatterns(DecorationGame& game, int shapeId = 1,
                  GamePlay::CustomerRequestData request = {GamePlay::CustomerRequestType::None, -1}) {
    // A failed Reach returns before the sequencer is touched, since the next line dereferences it
    // unchecked.
    if (!game.Reach(shapeId, 1, request)) return false;
    BootedGame::Sequencer()->OnChoosingMarble();
    // The comma expression runs a further 0.6 s once the list is up and then yields true, so the
    // result is that of StepUntil alone. On a timeout the && skips the extra wait.
    return game.h().StepUntil([] { return PatternPopup() && PatternPopup()->gameObject()->activeSelf(); }, 120) &&
           (game.h().StepSeconds(0.6f), true);
}

// Googletest builds a new fixture object for each TEST_F, so each of these tests starts from its
// own DecorationGame. Station and popup are dereferenced unchecked in the helpers, so a test has
// to get through ChoosePattern first.
class MarbleScenario : public ::testing::Test {
protected:
    // A pattern chosen from the list and its first ring guided.
    bool ChoosePattern(int id) {
        // Callers wrap this in ASSERT_TRUE: on false the colour popup may not exist, and Try and
        // Done would go through a null reference. On true the first ring's colour list is up and
        // has had 0.6 s to settle.
        if (!OpenPatterns(game)) return false;
        PatternPopup()->list.Item(id)->myBtn->Press();
        return game.h().StepUntil(ColourPopupShown, 60) && (game.h().StepSeconds(0.6f), true);
    }
    void Try(int colourId) {
        // A press here only previews the colour; nothing is recorded until Done. A later Try on
        // the same ring replaces the earlier one.
        ColourPopup()->list.Item(colourId)->myBtn->Press();
        game.h().Step();
    }
    void Done() {
        ColourPopup()->doneBtn->Press();
        game.h().Step();
    }
    // Colours every ring in turn, one colour id per ring.
    void ColourAllRings(int rings) {
        // The count has to be the pattern's own ring count, because each pass waits for a colour
        // list to open. A failed ASSERT in this void helper ends the helper, not the test that
        // called it.
        for (int k = 0; k < rings; ++k) {
            ASSERT_TRUE(game.h().StepUntil(ColourPopupShown, 120)) << "ring " << k;
            game.h().StepSeconds(0.6f);
            // Rings 0, 1, 2 and 3 get colour ids 2, 4, 6 and 8, so no two rings share an id.
            Try(2 * k + 2);
            Done();
        }
    }
    // Local position, the same space as the station's HAND_ constants, so the two can be compared
    // directly.
    Engine::Vec3 HandAt() const { return Station()->hand->localPosition(); }
    float Bar() const { return BootedGame::UI()->gameScrUI->progressBar->progress->value(); }

    DecorationGame game;
};

// A plain TEST rather than the fixture, because it needs a new game for each pattern and the
// fixture holds one for the whole test.
TEST(MarbleRings, EachRingOpensTheColourListOnceAndRecordsItsColourInOrder) {
    // Patterns with two, three and four rings.
    for (const int pattern : {1, 2, 3}) {
        SCOPED_TRACE(pattern);
        // Declared inside the loop, so one game is torn down before the next pattern boots
        // another.
        DecorationGame fresh;
        ASSERT_TRUE(OpenPatterns(fresh));
        PatternPopup()->list.Item(pattern)->myBtn->Press();
        fresh.h().Step();
        // The list counts as closed whether it has been destroyed or merely hidden.
        EXPECT_TRUE(!PatternPopup() || !PatternPopup()->gameObject()->activeSelf());
        const int rings = Station()->ringCount();
        // Fatal on a mismatch, because the loops below use this count to index the recorded
        // colours and the ring renderers.
        ASSERT_EQ(rings, static_cast<int>(GamePlay::DataAssets::LoadMarbleDataSO(pattern)->rims.size()));
        int opened = 0;
        for (int k = 0; k < rings; ++k) {
            ASSERT_TRUE(fresh.h().StepUntil(ColourPopupShown, 200)) << "ring " << k;
            ++opened;
            fresh.h().StepSeconds(0.6f);
            // Ring 0 gets id 3, ring 1 id 4 and so on. Each ring's id differs, so colours recorded
            // in the wrong order would fail the comparison at the end.
            ColourPopup()->list.Item(k + 3)->myBtn->Press();
            fresh.h().Step();
            ColourPopup()->doneBtn->Press();
            fresh.h().Step();
        }
        // The dip: held all the way through.
        fresh.h().StepSeconds(1.1f);
        fresh.h().PressWorld({0, 0});
        fresh.h().StepSeconds(2.6f);
        fresh.h().Release();
        fresh.h().StepSeconds(0.3f);
        // The wait is meant to run out: a false result shows that no further list opened after the
        // dip.
        EXPECT_FALSE(fresh.h().StepUntil(ColourPopupShown, 30)) << "no list after the last ring";
        EXPECT_EQ(opened, rings);
        const GamePlay::MarbleData& recorded = BootedGame::Sequencer()->marbleData;
        EXPECT_EQ(recorded.id, pattern);
        ASSERT_EQ(static_cast<int>(recorded.colors.size()), rings);
        for (int k = 0; k < rings; ++k) {
            // The record and the picture are checked separately: the sequencer's list is what
            // later stages read, while the renderer's colour is what shows on the water.
            EXPECT_EQ(recorded.colors[static_cast<std::size_t>(k)], MarbleColour(k + 3)) << "ring " << k;
            EXPECT_EQ(Station()->highLayerRims[static_cast<std::size_t>(k)]->color(), MarbleColour(k + 3));
        }
    }
}

TEST_F(MarbleScenario, PreviewsOnlyMoveTheDropperAndDoneDropsTheLastOne) {
    ASSERT_TRUE(ChoosePattern(1));
    EXPECT_FALSE(ColourPopup()->doneBtn->gameObject()->activeSelf()) << "nothing to drop before a tap";
    // Three previews in a row, each replacing the last. Whatever the colour, the dropper has to
    // end at the same DROPPER_TRY position, while its top takes the colour tried.
    for (const int id : {2, 7, 5}) {
        Try(id);
        EXPECT_EQ(Station()->topBrush->color(), MarbleColour(id));
        game.h().StepSeconds(0.3f);
        const Engine::Vec3 dropper = Station()->brush->localPosition();
        EXPECT_NEAR(dropper.x, MarbleController::DROPPER_TRY.x, 1e-4f);
        EXPECT_NEAR(dropper.y, MarbleController::DROPPER_TRY.y, 1e-4f);
    }
    EXPECT_TRUE(BootedGame::Sequencer()->marbleData.colors.empty()) << "a preview records nothing";
    Done();
    ASSERT_EQ(BootedGame::Sequencer()->marbleData.colors.size(), 1u);
    // Ids 2 and 7 were tried and dropped without trace; only 5, the one showing when Done was
    // pressed, is recorded.
    EXPECT_EQ(BootedGame::Sequencer()->marbleData.colors[0], MarbleColour(5));
    // Just past the 1.25 s that drop (0.25), spread (0.5) and the dropper's return (0.5) take
    // together, so the ring has its final colour.
    game.h().StepSeconds(1.3f);
    EXPECT_EQ(Station()->highLayerRims[0]->color(), MarbleColour(5));
}

TEST_F(MarbleScenario, TheNextRingIsGuidedOnlyOnceTheDropHasSpread) {
    ASSERT_TRUE(ChoosePattern(2));
    // Tells whether a ring's outline is active, which is how the station marks the ring being
    // guided.
    const auto outline = [](int ring) {
        return Station()->borders[static_cast<std::size_t>(ring)]->gameObject()->activeSelf();
    };
    EXPECT_TRUE(outline(0));
    EXPECT_FALSE(outline(1));
    Try(4);
    Done();
    // A second Done during the drop (a quick double tap, or the list reopened too early).
    ColourPopup()->OnTryColor(MarbleColour(9));
    // These calls bypass the button and its visibility, and the next one bypasses the popup
    // altogether. All have to be ignored while colour 4 is dropping: otherwise the record would
    // hold two colours, or ring 0 would turn to colour 9.
    ColourPopup()->OnClickDoneButton();
    BootedGame::Sequencer()->OnChooseMarbleColor(MarbleColour(9));
    game.h().StepSeconds(0.1f);
    EXPECT_EQ(BootedGame::Sequencer()->marbleData.colors.size(), 1u);
    EXPECT_EQ(Station()->highLayerRims[0]->color(), MarbleColour(4));

    // Drop 0.25 s, spread 0.5 s, dropper back 0.5 s: the list stays away until all three are over.
    game.h().StepSeconds(1.05f);
    // About 1.15 s after Done, still short of the 1.25 s total. The extra 0.2 s below takes it to
    // about 1.35 s, so the two checks bracket the moment the list returns.
    EXPECT_FALSE(ColourPopupShown());
    EXPECT_FALSE(outline(1));
    // The colour is recorded at Done, but amountColors rises only when the dropper is back.
    // Between the two, the record holds one colour while the count is still 0.
    EXPECT_EQ(Station()->amountColors, 0);
    game.h().StepSeconds(0.2f);
    EXPECT_TRUE(ColourPopupShown());
    EXPECT_EQ(Station()->amountColors, 1);
    // The coloured ring's outline keeps pulsing beside the new one.
    EXPECT_TRUE(outline(0));
    EXPECT_TRUE(outline(1));
    EXPECT_FALSE(outline(2));
    EXPECT_TRUE(Station()->highLayerRims[0]->gameObject()->activeSelf());
    EXPECT_EQ(Station()->highLayerRims[0]->color(), MarbleColour(4));
    EXPECT_EQ(BootedGame::Sequencer()->marbleData.colors, std::vector<Engine::Color>{MarbleColour(4)});
}

TEST_F(MarbleScenario, LiftingTheFingerFreezesTheDipAndPressingAgainResumesIt) {
    ASSERT_TRUE(ChoosePattern(1));
    // This preview is only for the picture. ColourAllRings starts with the same ring and replaces
    // 3 with 2 before pressing Done.
    Try(3);
    game.h().StepSeconds(0.3f);
    DecorationGame::Shoot("marble-colours");
    ColourAllRings(2);
    ASSERT_TRUE(game.h().StepUntil([] { return Station()->amountColors == 2; }, 200));
    // Time scale 0 is the station's sign that the hand is ready and the dip waits for a finger.
    ASSERT_TRUE(game.h().StepUntil([] { return Engine::Time::timeScale() == 0; }, 200));
    EXPECT_TRUE(Station()->highLayerGO->enabled());

    // Held for a moment, then let go.
    game.h().PressWorld({0, 0});
    game.h().StepSeconds(0.3f);
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Read one frame after the finger lifts, once the clock has been seen to stop, so the later
    // comparisons can be exact.
    const Engine::Vec3 hand = HandAt();
    const float bar = Bar();
    EXPECT_GT(bar, 0.0f);
    // The hand has left its place over the bowl, so what follows tests a dip stopped halfway and
    // not one that never began.
    EXPECT_NE(hand, MarbleController::HAND_OVER_BOWL);
    // Two seconds of frames pass while the game's clock stands still. Hand and bar must match
    // exactly, as any progress at all would be a leak in the freeze.
    game.h().StepSeconds(2);
    EXPECT_EQ(HandAt(), hand);
    EXPECT_EQ(Bar(), bar);
    EXPECT_FALSE(CoreSound::SoundManager::Instance()->CheckPlayingSound(MarbleController::DROP_SOUND))
        << "the splash waits for the held finger";
    EXPECT_FALSE(Station()->nailLayers[0]->gameObject()->activeSelf());

    game.h().PressWorld({0, 0});
    game.h().StepSeconds(0.3f);
    // Held time adds up across the lift: 0.3 s before and 0.3 s now. The splash therefore falls
    // between 0.3 s and 0.6 s of holding, and the nail layers appear by about 1.1 s.
    EXPECT_TRUE(CoreSound::SoundManager::Instance()->CheckPlayingSound(MarbleController::DROP_SOUND));
    game.h().StepSeconds(0.5f);
    EXPECT_TRUE(Station()->nailLayers[0]->gameObject()->activeSelf()) << "the pattern is on the nails";
    EXPECT_TRUE(Station()->nailLayers[1]->gameObject()->activeSelf());
    game.h().StepSeconds(1.4f);
    // About 2.5 s have been held in total, past the end of the dip, so this lift must leave the
    // clock running where the earlier one stopped it.
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the dip is over; lifting no longer freezes";
    EXPECT_FALSE(Station()->isGuiding);
    game.h().StepSeconds(0.8f);
    DecorationGame::Shoot("marble-dipped");
    EXPECT_EQ(HandAt(), (Engine::Vec3{0, 0, 0}));
}

// The rings and drops lie on the water, never on the bowl's rim: pattern 9's outer ring swells past
// the water's edge, and what shows of it is clipped there.
TEST_F(MarbleScenario, TheRingsStayInsideTheWater) {
    ASSERT_TRUE(ChoosePattern(9));
    const int rings = Station()->ringCount();
    ColourAllRings(rings);
    // The last ring must count as coloured before the clock is stopped, or a ring could be
    // pictured halfway through its spread.
    ASSERT_TRUE(game.h().StepUntil([&] { return Station()->amountColors == rings; }, 300));
    // Held still, so the two pictures differ only by the rings (the hand is on its way to the bowl).
    Engine::Time::SetTimeScale(0);
    DecorationGame::Shoot("marble-bowl");
    Engine::Image coloured, bare;
    // The frame is requested ahead of the step so that the capture reads a picture drawn in this
    // state; the second capture does the same after the rings are hidden.
    Engine::Graphics::RequestFrame();
    game.h().Step();
    ASSERT_TRUE(Engine::Graphics::CaptureScreen(coloured));
    // The braces copy the three vectors, but the copied references still point to the station's
    // own renderers, so hiding through them takes effect.
    for (const auto& list : {Station()->highLayerRims, Station()->lowLayerRims, Station()->borders})
        for (const auto& ring : list) Engine::SetShown(ring.Get(), false);
    Engine::Graphics::RequestFrame();
    game.h().Step();
    ASSERT_TRUE(Engine::Graphics::CaptureScreen(bare));

    // Pixels on a circle about the bowl's centre (picture rows from the top) that the rings changed.
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vec3 water = Station()->highLayerGO->transform()->position();
    const Engine::Vec3 centre = camera->WorldToScreenPoint(water);
    // Screen pixels per world unit, found by projecting a point one unit to the right. If that
    // point lands 80 pixels away, a radius of 2 units is 160 pixels.
    const float unit = camera->WorldToScreenPoint(water + Engine::Vec3{1, 0, 0}).x - centre.x;
    // Counts the samples, out of 720 on a circle, where the two pictures differ. The step is pi /
    // 360, half a degree, so 720 of them go round once.
    auto changedAt = [&](float radiusUnits) {
        int changed = 0;
        for (int k = 0; k < 720; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 360;
            const int x = static_cast<int>(centre.x + std::cos(a) * radiusUnits * unit);
            // Screen points count upward from the bottom and picture rows downward from the top,
            // hence the flip: in a picture 1000 high, y 0 is row 999.
            const int y = coloured.height() - 1 - static_cast<int>(centre.y + std::sin(a) * radiusUnits * unit);
            const Engine::Rgba8 p = coloured.GetPixel(x, y), q = bare.GetPixel(x, y);
            // The three channel differences are summed, and up to 6 is taken as noise: 2 + 2 + 2
            // does not count, 3 + 2 + 2 does.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6) ++changed;
        }
        return changed;
    };
    // More than 600 of 720 samples means the rings show over at least 300 degrees of the circle.
    // Without this check, the zero below could pass with no rings drawn at all.
    EXPECT_GT(changedAt(2.0f), 600) << "the rings are on the water";
    EXPECT_EQ(changedAt(4.05f), 0) << "the rim, just outside the water, is as it is without rings";
    Engine::Time::SetTimeScale(1);
}

// The rings' pictures are held only while they can be seen: a ring's take theirs when it is guided,
// an outline lets go once two newer rings have been guided, and at the dip every outline and
// placeholder has let go, while the coloured rings and drops still show.
TEST_F(MarbleScenario, ARingHoldsItsPicturesOnlyWhileTheyCanBeSeen) {
    ASSERT_TRUE(ChoosePattern(3));
    const int rings = Station()->ringCount();
    ASSERT_EQ(rings, 4);
    // Looks for the picture file in the texture cache, whoever uses it, while held below asks
    // whether a renderer still has a sprite. Folders count rings from 1, so ring 0 and High give
    // Marble/3/1/High.
    const auto resident = [](int ring, const char* layer) {
        const auto file = Engine::ResourceStore::Resolve("Marble/3/" + std::to_string(ring + 1) + "/" + layer,
                                                         Engine::ResourceKind::Picture);
        return file && Engine::TextureCache::Get().Find(file->string()) != nullptr;
    };
    const auto held = [](const std::vector<Engine::Ref<Engine::SpriteRenderer>>& list, int ring) {
        return list[static_cast<std::size_t>(ring)]->sprite() != nullptr;
    };
    for (int k = 0; k < rings; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(game.h().StepUntil(ColourPopupShown, 200));
        // With ring 2 guided, rings 0 to 2 hold their coloured and placeholder pictures and ring 3
        // holds none, while only outlines 1 and 2 are left.
        for (int ring = 0; ring < rings; ++ring) {
            SCOPED_TRACE(ring);
            EXPECT_EQ(held(Station()->highLayerRims, ring), ring <= k);
            EXPECT_EQ(held(Station()->lowLayerRims, ring), ring <= k);
            EXPECT_EQ(held(Station()->borders, ring), ring == k || ring == k - 1) << "the outlines that pulse";
            EXPECT_EQ(resident(ring, "Border"), ring == k || ring == k - 1);
            EXPECT_EQ(resident(ring, "High"), ring <= k);
        }
        game.h().StepSeconds(0.6f);
        Try(k + 2);
        Done();
    }
    ASSERT_TRUE(game.h().StepUntil([] { return Station()->dipping(); }, 300));
    game.h().Step();
    for (int ring = 0; ring < rings; ++ring) {
        SCOPED_TRACE(ring);
        // The same outline path was found resident while its ring was guided, so a false here
        // means the picture was let go and not that the path failed to resolve.
        EXPECT_FALSE(resident(ring, "Border"));
        EXPECT_FALSE(held(Station()->borders, ring));
        EXPECT_TRUE(held(Station()->highLayerRims, ring)) << "the coloured ring is still on the water";
        EXPECT_TRUE(held(Station()->lowLayerRims, ring));
        EXPECT_EQ(Station()->highLayerRims[static_cast<std::size_t>(ring)]->color().a, 1.0f);
    }
}

TEST_F(MarbleScenario, AStationLeftDuringTheDipStartsTheClockAgain) {
    ASSERT_TRUE(ChoosePattern(1));
    ColourAllRings(2);
    ASSERT_TRUE(game.h().StepUntil([] { return Engine::Time::timeScale() == 0; }, 200));
    // Leaves while the dip is still waiting for a finger. The clock must run again before this
    // call returns, as no frame is stepped ahead of the check; the station itself is gone a frame
    // later.
    BootedGame::Sequencer()->OnChoosingNailPainting();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.h().Step();
    EXPECT_EQ(Station(), nullptr);
}

TEST(MarbleRequest, OnlyAMarbleRequestInTheCatalogueShowsItsBubble) {
    // One request and whether its bubble should show. The ids sit on both sides of each end of the
    // catalogue, 1 and AMOUNT_MARBLE, and the last case pairs an id valid for marble with another
    // request type.
    struct Case {
        GamePlay::CustomerRequestType type;
        int id;
        bool shown;
    };
    const Case cases[] = {
        {GamePlay::CustomerRequestType::Marble, 1, true},
        {GamePlay::CustomerRequestType::Marble, CONFIG::AMOUNT_MARBLE, true},
        {GamePlay::CustomerRequestType::Marble, 0, false},
        {GamePlay::CustomerRequestType::Marble, CONFIG::AMOUNT_MARBLE + 1, false},
        {GamePlay::CustomerRequestType::Accessory, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.id);
        // The request is handed over as the game reaches the station, so each case needs a game of
        // its own.
        DecorationGame fresh;
        ASSERT_TRUE(OpenPatterns(fresh, 1, {c.type, c.id}));
        EXPECT_EQ(BootedGame::UI()->gameScrUI->specialRequest->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            PatternPopup()->list.Item(1)->myBtn->Press();
            fresh.h().Step();
            EXPECT_FALSE(BootedGame::UI()->gameScrUI->specialRequest->gameObject()->activeSelf())
                << "choosing a pattern puts the request away";
        }
    }
}

// Gives an empty path when the picture does not resolve. The test below asserts against that
// first, so its null cache lookup speaks of the bowl and not of a bad path.
std::string BowlPicture() {
    const auto file = Engine::ResourceStore::Resolve(MarbleController::BOWL_PICTURE, Engine::ResourceKind::Picture);
    return file ? file->string() : std::string();
}

TEST(MarbleCustomer, AWholeCustomerFromPlayThroughMarbleToTheEndOfHerGameplay) {
    DecorationGame game;
    ASSERT_TRUE(game.Reach(4, 2));
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    // Built with the gameplay but hidden until she chooses marble, the station holds no bowl yet.
    ASSERT_FALSE(BowlPicture().empty());
    EXPECT_EQ(Engine::TextureCache::Get().Find(BowlPicture()), nullptr) << "the hidden station's bowl is resident";
    // A VIP takes marble without an advertisement; the option is chosen on the chooser's own button.
    GameController* controller = GameController::Instance();
    // A copy is made and only the copy is marked VIP, leaving the customer asset that others may
    // share unchanged.
    auto vip = std::make_shared<GamePlay::CustomerDataSO>(*controller->customerData.so);
    vip->isVip = true;
    controller->customerData.so = vip;
    BootedGame::UI()->SpawnChooseNailOptionPopup();
    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::UI()->chooseNailOptionPop.Get() != nullptr; }, 60));
    game.h().StepSeconds(0.6f);
    const auto* marbleButton =
        dynamic_cast<const Engine::RectTransform*>(BootedGame::UI()->chooseNailOptionPop->marbleBtn->transform());
    const auto corners = marbleButton->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the button's centre: (1, 2)
    // and (3, 6) give (2, 4). The tap goes through the input path, unlike the Press calls
    // elsewhere.
    game.h().Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    ASSERT_TRUE(game.h().StepUntil([&] { return sequencer->nailData.option == GamePlay::NailOption::Marble; }, 60));
    EXPECT_FALSE(sequencer->hand->activeSelf()) << "the station dips a hand of its own";
    ASSERT_NE(Station()->bowl->sprite(), nullptr) << "shown, the station has its bowl";
    EXPECT_EQ(Station()->bowl->sprite()->texture(), Engine::TextureCache::Get().Find(BowlPicture()));
    ASSERT_TRUE(game.h().StepUntil([] { return PatternPopup() && PatternPopup()->gameObject()->activeSelf(); }, 120));
    EXPECT_EQ(Station()->hand->localPosition(), MarbleController::HAND_AWAY);
    // Both hands must wear the same picture, so that swapping the sequencer's hand for the
    // station's own does not show.
    EXPECT_EQ(
        Station()->hand->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()->sprite(),
        sequencer->hand->transform()->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()->sprite());
    game.h().StepSeconds(0.6f);
    DecorationGame::Shoot("marble-patterns");
    PatternPopup()->list.Item(6)->myBtn->Press();
    game.h().Step();
    const int rings = Station()->ringCount();
    for (int k = 0; k < rings; ++k) {
        ASSERT_TRUE(game.h().StepUntil(ColourPopupShown, 200));
        game.h().StepSeconds(0.6f);
        // Ids fall from 10 as the rings go on (10, 9, 8 ...), so the order of the record can be
        // checked at the end.
        ColourPopup()->list.Item(10 - k)->myBtn->Press();
        game.h().Step();
        ColourPopup()->doneBtn->Press();
        game.h().Step();
    }
    ASSERT_TRUE(game.h().StepUntil([] { return Engine::Time::timeScale() == 0; }, 200));
    game.h().PressWorld({0, 0});
    // Holds long enough for the dip to finish; lifting any earlier would stop the clock again and
    // the customer would not reach Finished.
    game.h().StepSeconds(2.4f);
    game.h().Release();
    EXPECT_TRUE(game.h().StepUntil([&] { return sequencer->state() == GamePlay::GamePlayState::Finished; }, 300));
    EXPECT_EQ(sequencer->marbleData.id, 6);
    ASSERT_EQ(static_cast<int>(sequencer->marbleData.colors.size()), rings);
    for (int k = 0; k < rings; ++k)
        EXPECT_EQ(sequencer->marbleData.colors[static_cast<std::size_t>(k)], MarbleColour(10 - k));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // Under the cover the finished hand takes over from the station, and the bowl's pictures (the
    // largest the game loads) go with it rather than staying through the finished hand and grading.
    ASSERT_TRUE(game.h().StepUntil([] { return Station() == nullptr; }, 300)) << "the station is released";
    for (const char* layer : {"High", "Low", "Border"}) {
        const auto file =
            Engine::ResourceStore::Resolve("Marble/6/1/" + std::string(layer), Engine::ResourceKind::Picture);
        // Without a resolved file the cache check would prove nothing, so this is fatal.
        ASSERT_TRUE(file) << layer;
        EXPECT_EQ(Engine::TextureCache::Get().Find(file->string()), nullptr) << layer << " is still resident";
    }
}

}  // namespace
