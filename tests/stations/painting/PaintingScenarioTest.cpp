/*
 * Plays the nail painting station through a booted game and follows a stroke through the places it
 * lives: the canvas pixels, the screen, and the texture that the finished hand shows. SetUp enters
 * the station and waits for the colour list; a test then usually chooses a colour, strokes across
 * points given in station coordinates, and may press Done. The fixture's helpers turn such a point
 * into a finger position, a canvas pixel or a screen pixel, so one point can be drawn and then
 * checked in each view. Other tests cover the ends of the station's life: after Done, hiding or
 * destruction, the marker, its sound, the pictures and a stopped clock must not linger.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/sound/SoundManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/fx/FreeDrawCanvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "stations/painting/ChoosePaintColorsPopup.h"
#include "stations/painting/NailPaintingController.h"
#include "stations/painting/PaintColorItem.h"
#include "stations/polish/FollowingMouse.h"
#include "tests/support/DecorationGame.h"

namespace {

using Engine::Rgba8;
using Engine::Vec2;
using GamePlay::NailPaintingController;
using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

// Null when the sequencer holds no painting station, which the release test uses to see that it is
// gone.
NailPaintingController* Station() {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    return sequencer ? dynamic_cast<NailPaintingController*>(sequencer->nailPainting.Get()) : nullptr;
}

GamePlay::ChoosePaintColorsPopup* Popup() { return BootedGame::UI()->choosePaintColorsPop.Get(); }

// Compares each colour channel on its own and ignores alpha. At the default of 6, a red of 100
// matches 106 but not 107. Canvas reads are held to 0 or 1, while screen reads get more room.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Points of the hand in the station's own coordinates, where the hand's pictures are drawn.
constexpr Vec2 MIDDLE_NAIL{-0.487f, 1.744f};
constexpr Vec2 RING_NAIL{1.187f, 1.316f};
// Between the index and middle fingers, level with their nails: no nail there.
constexpr Vec2 BETWEEN_NAILS{-1.3f, 1.35f};

class PaintingScenario : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, which is why the tests may use
    // Station() and Popup() without null checks.
    void SetUp() override {
        ASSERT_TRUE(game.Reach());
        BootedGame::Sequencer()->OnChoosingNailPainting();
        ASSERT_TRUE(game.h().StepUntil([] { return Popup() != nullptr; }, 60));
        game.h().StepSeconds(0.6f);
        ASSERT_NE(Station(), nullptr);
    }

    Vec2 World(Vec2 local) const {
        const Engine::Vec3 w = Station()->transform()->TransformPoint({local.x, local.y, 0});
        return {w.x, w.y};
    }
    // The canvas pixel under a point of the station.
    Rgba8 CanvasAt(Vec2 local) const {
        // The point goes from station to world to canvas space, which takes out the canvas's own
        // scale. There, 100 pixels make a unit, the origin is the centre and rows count downward.
        // On a canvas 200 wide and 100 high, (0.5, 0.2) is column 150, row 30.
        const Engine::Transform* canvas = Station()->drawImg->transform();
        const Engine::Vec3 world = Station()->transform()->TransformPoint({local.x, local.y, 0});
        const Engine::Vec3 p = canvas->InverseTransformPoint(world);
        const Engine::Image& pixels = Station()->drawable->pixels();
        const int x = static_cast<int>(std::floor(p.x * 100 + pixels.width() / 2.0f));
        const int y = static_cast<int>(std::floor(pixels.height() / 2.0f - p.y * 100));
        return pixels.GetPixel(x, y);
    }
    Rgba8 ScreenAt(Vec2 local) const { return ScreenAtWorld(World(local)); }
    static Rgba8 ScreenAtWorld(Vec2 world) {
        Engine::Image frame;
        // EXPECT rather than ASSERT, because googletest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(Engine::Graphics::CaptureScreen(frame));
        const Vec2 px = Testing::AppHarness::WorldToPixels(world);
        // WorldToPixels counts y from the bottom and the picture's rows start at the top, hence
        // the flip.
        return frame.GetPixel(static_cast<int>(px.x), frame.height() - 1 - static_cast<int>(px.y));
    }
    // A point of the marker's ink picture (its own units, the picture's centre at 0), on the screen.
    Rgba8 MarkerAt(Vec2 onInk) const {
        // Going through the tip's transform keeps the sample on the same spot of the marker
        // wherever it has moved.
        const Engine::Vec3 world = Station()->brushTip->transform()->TransformPoint({onInk.x, onInk.y, 0});
        return ScreenAtWorld({world.x, world.y});
    }
    // Returns the colour from the item's own data, so tests compare pixels with what was pressed
    // and need no colour values of their own.
    Engine::Color ChooseColour(int id) {
        auto* item = dynamic_cast<GamePlay::PaintColorItem*>(Popup()->list.Item(id));
        item->myBtn->Press();
        game.h().Step();
        return item->myData->color;
    }
    // A stroke through station points, one frame per point, the finger lifted at the end.
    void Stroke(std::initializer_list<Vec2> points) {
        // The first point is used twice, for the press and again as the first move, so the list
        // must not be empty. Lifting at the end means the next Stroke starts with a new press.
        game.h().PressWorld(World(*points.begin()));
        game.h().Step();
        for (const Vec2& p : points) {
            game.h().MoveToWorld(World(p));
            game.h().Step();
        }
        game.h().Release();
        game.h().Step();
    }
    bool DoneShown() const { return Popup()->doneBtn->gameObject()->activeSelf(); }
    Rgba8 Polish() const { return Rgba8::FromColor(BootedGame::Sequencer()->nailData.colorSO->color); }

    DecorationGame game;
};

TEST_F(PaintingScenario, TheCanvasStartsInThePolishColourAndPressesBeforeAColourDrawNothing) {
    EXPECT_TRUE(Station()->drawable->pixels().IsSingleColor());
    EXPECT_TRUE(Near(CanvasAt(MIDDLE_NAIL), Polish(), 1));
    EXPECT_EQ(Station()->drawImg->transform()->localScale().x, 4.0f) << "the canvas covers the nail frame";

    game.h().PressWorld(World(MIDDLE_NAIL));
    game.h().Step();
    EXPECT_TRUE(Station()->brush->isFollowing) << "the marker moves before a colour is chosen";
    game.h().MoveToWorld(World(RING_NAIL));
    game.h().Step(2);
    game.h().Release();
    game.h().Step();
    EXPECT_FALSE(Station()->brush->isFollowing);
    // The finger went from one nail to another, yet the canvas is still one colour: following the
    // finger and laying ink are separate, and only ink needs a chosen colour.
    EXPECT_TRUE(Station()->drawable->pixels().IsSingleColor());
    EXPECT_FALSE(DoneShown());
    EXPECT_FALSE(Station()->brushTip->gameObject()->activeSelf());
}

TEST_F(PaintingScenario, APressBelowTheDrawingLimitNeitherMovesTheMarkerNorShowsDone) {
    // A colour is chosen first, so that the press position alone decides whether Done appears.
    ChooseColour(2);
    const Engine::Vec3 resting = Station()->brush->transform()->position();
    game.h().PressWorld({0, NailPaintingController::DRAWING_LIMIT_Y - 0.3f});
    game.h().Step(3);
    EXPECT_FALSE(Station()->brush->isFollowing);
    // The comparison is exact: a refused press must not shift the marker at all.
    EXPECT_EQ(Station()->brush->transform()->position(), resting);
    EXPECT_FALSE(DoneShown());
    game.h().Release();
    game.h().Step();

    game.h().PressWorld({0, NailPaintingController::DRAWING_LIMIT_Y + 0.1f});
    game.h().Step();
    EXPECT_TRUE(Station()->brush->isFollowing);
    // Two limits are at work. DRAWING_LIMIT_Y decides whether a press is taken, and BRUSH_MIN_Y
    // holds up the marker itself, so a press just above the limit is followed but the marker stays
    // at or above its floor.
    EXPECT_GE(Station()->brush->transform()->position().y, NailPaintingController::BRUSH_MIN_Y - 1e-4f)
        << "the marker never goes below its floor";
    EXPECT_TRUE(DoneShown());
    game.h().Release();
}

// The marker is the colour being painted: its cap and the band round its barrel, as well as its nib,
// and they follow every change of colour.
TEST_F(PaintingScenario, TheMarkerShowsTheColourBeingPainted) {
    constexpr Vec2 CAP{0, 1.26f}, BAND{0, 0.34f};
    // Read before any colour is chosen, to keep the band's own colour for the last check.
    const Rgba8 lilac = MarkerAt(BAND);
    // Several changes in a row, so a tint applied only at the first choice would be caught.
    for (const int id : {6, 2, 9, 1}) {
        SCOPED_TRACE("colour " + std::to_string(id));
        const Rgba8 ink = Rgba8::FromColor(ChooseColour(id));
        game.h().Step();
        EXPECT_TRUE(Near(MarkerAt(CAP), ink, 3));
        EXPECT_TRUE(Near(MarkerAt(BAND), ink, 3));
    }
    EXPECT_FALSE(Near(lilac, Rgba8::FromColor(ChooseColour(2)))) << "before a colour the band is the marker's own";
}

TEST_F(PaintingScenario, ChangingColourMidDrawingKeepsTheDrawingAndContinuesInTheNewColour) {
    const Rgba8 first = Rgba8::FromColor(ChooseColour(1));
    Stroke({{MIDDLE_NAIL.x - 0.2f, MIDDLE_NAIL.y}, {MIDDLE_NAIL.x + 0.2f, MIDDLE_NAIL.y}});
    const Rgba8 second = Rgba8::FromColor(ChooseColour(6));
    // If the two inks were alike, the checks below could not tell a recoloured drawing from a kept
    // one.
    ASSERT_FALSE(Near(first, second));
    EXPECT_TRUE(Station()->brushTip->gameObject()->activeSelf());
    Stroke({{RING_NAIL.x - 0.2f, RING_NAIL.y}, {RING_NAIL.x + 0.2f, RING_NAIL.y}});
    // Both samples are at the middle of their strokes, which run 0.2 units to either side of the
    // nail point. The first must still be exactly the old ink after the new colour is used.
    EXPECT_TRUE(Near(CanvasAt(MIDDLE_NAIL), first, 0));
    EXPECT_TRUE(Near(CanvasAt(RING_NAIL), second, 0));
    EXPECT_TRUE(DoneShown());
    DecorationGame::Shoot("painting-drawing");
}

TEST_F(PaintingScenario, StrokesOutsideTheNailsAreDrawnButMasked) {
    const Rgba8 ink = Rgba8::FromColor(ChooseColour(2));
    // Taken before the stroke, as what the screen must still show there afterwards.
    const Rgba8 beside = ScreenAt(BETWEEN_NAILS);
    Stroke({{BETWEEN_NAILS.x, BETWEEN_NAILS.y - 0.05f}, {BETWEEN_NAILS.x, BETWEEN_NAILS.y + 0.05f}});
    Stroke({{MIDDLE_NAIL.x, MIDDLE_NAIL.y - 0.05f}, {MIDDLE_NAIL.x, MIDDLE_NAIL.y + 0.05f}});
    // The three checks belong together: ink is on the canvas in both places, but it reaches the
    // screen only on the nail. Without this one, a stroke that was never drawn would look like a
    // masked one.
    EXPECT_TRUE(Near(CanvasAt(BETWEEN_NAILS), ink, 0)) << "the canvas holds the stroke";
    EXPECT_TRUE(Near(ScreenAt(MIDDLE_NAIL), ink));
    EXPECT_TRUE(Near(ScreenAt(BETWEEN_NAILS), beside, 2)) << "the mask hides it off the nail";
}

TEST_F(PaintingScenario, AFastStrokeAcrossTheHandLeavesNoGapsAndIsThePictureTheResultShows) {
    const Rgba8 ink = Rgba8::FromColor(ChooseColour(3));
    // Thumb side to little finger in three frames, more than two units a frame.
    const float y = 0.6f;
    // Each step is 2.15 units, from -3.6 to -1.45 to 0.7 to 2.85, so most of the line has to be
    // filled in between frames.
    Stroke({{-3.6f, y}, {-1.45f, y}, {0.7f, y}, {2.85f, y}});
    // Samples every 0.04 units over 6.45 units, some 160 points, and stops at the first gap.
    for (float x = -3.6f; x <= 2.85f; x += 0.04f) ASSERT_TRUE(Near(CanvasAt({x, y}), ink, 0)) << "gap at x " << x;
    EXPECT_TRUE(Near(CanvasAt({0, y + 0.3f}), Polish(), 1)) << "three canvas pixels wide, not a band";

    // The hand result loads the canvas picture by its path and finds the same pixels.
    const auto shown = Engine::SpriteStore::Load(NailPaintingController::CANVAS_SPRITE);
    ASSERT_NE(shown, nullptr);
    // Loading by path has to give the very texture the station draws into; a separate copy would
    // miss later strokes.
    EXPECT_EQ(shown->texture(), Station()->drawImg->sprite()->texture());
    Engine::Image uploaded;
    ASSERT_TRUE(shown->texture()->ReadPixels(uploaded));
    const Engine::Image& drawn = Station()->drawable->pixels();
    ASSERT_EQ(uploaded.width(), drawn.width());
    ASSERT_EQ(uploaded.height(), drawn.height());
    // Four bytes a pixel. The sizes are asserted equal first, so memcmp reads within both
    // pictures.
    const std::size_t bytes = static_cast<std::size_t>(drawn.width()) * drawn.height() * 4;
    EXPECT_EQ(std::memcmp(uploaded.data(), drawn.data(), bytes), 0);
}

TEST_F(PaintingScenario, AfterDoneTheStationTakesNoPressesAndTheCustomerEnds) {
    // A little zigzag on every nail, in two colours.
    const Vec2 nails[] = {{-3.65f, -2.69f}, {-2.08f, 1.04f}, MIDDLE_NAIL, RING_NAIL, {2.72f, 0.23f}};
    for (int i = 0; i < 5; ++i) {
        // Nails 0, 2 and 4 get colour 1, nails 1 and 3 colour 7.
        ChooseColour(i % 2 == 0 ? 1 : 7);
        const Vec2 c = nails[i];
        // The x offset swings between -0.2 and 0.2 while y climbs by 0.15 a point, from -0.25 to
        // 0.2.
        Stroke(
            {{c.x - 0.2f, c.y - 0.25f}, {c.x + 0.2f, c.y - 0.1f}, {c.x - 0.2f, c.y + 0.05f}, {c.x + 0.2f, c.y + 0.2f}});
    }
    DecorationGame::Shoot("painting-painted");
    // Held by value, since a reference would follow the live canvas and compare it with itself.
    const Engine::Image before = Station()->drawable->pixels();
    Popup()->doneBtn->Press();
    game.h().Step();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_TRUE(Station()->completed());
    EXPECT_FALSE(Station()->brush->gameObject()->activeSelf());

    // The fault was a marker that came back to life at the next press, with its sound.
    game.h().PressWorld(World(MIDDLE_NAIL));
    game.h().Step();
    game.h().MoveToWorld(World(RING_NAIL));
    game.h().Step(3);
    EXPECT_FALSE(Station()->brush->isFollowing);
    EXPECT_FALSE(Station()->brush->gameObject()->activeSelf());
    const CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance();
    EXPECT_FALSE(sound->CheckPlayingSound(GamePlay::FollowingMouse::PAINT_SOUND));
    EXPECT_EQ(Station()->drawable->pixels().GetPixel(125, 60), before.GetPixel(125, 60));
    game.h().Release();

    // Done closes the station at once, but the sequencer reaches Finished only after this delay;
    // the extra 0.1 s steps past it.
    game.h().StepSeconds(NailPaintingController::COMPLETE_DELAY_SECONDS + 0.1f);
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    EXPECT_EQ(sequencer->state(), GamePlay::GamePlayState::Finished);
    EXPECT_EQ(sequencer->nailData.option, GamePlay::NailOption::Painting);
}

TEST_F(PaintingScenario, HidingOrReleasingTheStationStopsTheMarkerSoundAndUnfreezesTheGame) {
    ChooseColour(1);
    CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance();
    game.h().PressWorld(World(MIDDLE_NAIL));
    game.h().Step();
    // Each move is a frame of its own; the sound plays while the marker moves.
    for (int i = 1; i <= 4; ++i)
        game.h().MoveToWorld(World({MIDDLE_NAIL.x + 0.3f * static_cast<float>(i % 2), MIDDLE_NAIL.y}));
    // The moves alternate between 0.3 units right of the nail and the nail itself, so the marker
    // travels on each one and its sound has reason to play.
    ASSERT_TRUE(sound->CheckPlayingSound(GamePlay::FollowingMouse::PAINT_SOUND)) << "it sounds as it moves";
    // The customer ends with the finger still down.
    BootedGame::Sequencer()->HideAllGameplay();
    // Checked without stepping a frame, so the sound must stop inside HideAllGameplay and not at
    // some later update.
    EXPECT_FALSE(sound->CheckPlayingSound(GamePlay::FollowingMouse::PAINT_SOUND));
    game.h().Release();

    // The clock is stopped by hand to show that destroying the station sets it going again,
    // whatever stopped it. The station itself is gone only after the next frame.
    Engine::Time::SetTimeScale(0);
    Station()->DestroyThis();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.h().Step();
    EXPECT_EQ(Station(), nullptr);
}

}  // namespace

namespace {

TEST_F(PaintingScenario, AHiddenStationLetsItsNailPicturesGoAndShowsThemAgainWithTheDrawingKept) {
    ChooseColour(1);
    Stroke({{MIDDLE_NAIL.x - 0.2f, MIDDLE_NAIL.y}, {MIDDLE_NAIL.x + 0.2f, MIDDLE_NAIL.y}});
    NailPaintingController* station = Station();
    ASSERT_TRUE(station->nailResult->sprite() && station->mask->sprite() && station->highlight->sprite());
    const std::string cut = station->nailResult->sprite()->texture()->name();
    const std::string shine = station->highlight->sprite()->texture()->name();
    // Weak pointers do not keep the textures alive, so their expiry shows that the last owner let
    // go. The names are kept as strings, because the textures that come back may be different
    // objects.
    std::weak_ptr<Engine::Texture> cutTexture = station->nailResult->sprite()->texture();
    std::weak_ptr<Engine::Texture> shineTexture = station->highlight->sprite()->texture();
    const Rgba8 drawn = CanvasAt(MIDDLE_NAIL);

    station->gameObject()->SetActive(false);
    game.h().Step();  // released pictures leave the store after the frame's destroys
    EXPECT_EQ(station->nailResult->sprite(), nullptr);
    EXPECT_EQ(station->mask->sprite(), nullptr);
    EXPECT_EQ(station->highlight->sprite(), nullptr);
    EXPECT_TRUE(cutTexture.expired()) << "nobody shows the nails' picture while the station is hidden";
    EXPECT_TRUE(shineTexture.expired());
    ASSERT_NE(station->drawImg->sprite(), nullptr) << "the canvas holds the drawing the finished hand shows";

    station->gameObject()->SetActive(true);
    game.h().Step();
    ASSERT_TRUE(station->nailResult->sprite() && station->mask->sprite() && station->highlight->sprite());
    EXPECT_EQ(station->nailResult->sprite()->texture()->name(), cut);
    // The mask and the nail layer share one picture, so both must come back under the same name.
    EXPECT_EQ(station->mask->sprite()->texture()->name(), cut);
    EXPECT_EQ(station->highlight->sprite()->texture()->name(), shine);
    // The drawing was never reloaded: the canvas kept its sprite while hidden, and the ink must be
    // unchanged to the last bit.
    EXPECT_EQ(CanvasAt(MIDDLE_NAIL), drawn);
}

}  // namespace
