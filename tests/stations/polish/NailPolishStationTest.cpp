/*
 * Runs the polish station from colour choice through rubbing to the hand-over, with a simulated
 * finger, and checks the masks, brush, sound, progress bar and time scale. The PolishStation
 * fixture brings the form in and gives the station shape 1; a test then chooses and confirms a
 * colour, which is what makes rubbing count. Finger moves scratch two masks, whose rounded average
 * drives the bar and, from 90 percent, the completion. The tutorial and the clamp have tests of
 * their own outside the fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PolishTestSupport.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/fx/Skeleton.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "stations/polish/FollowingMouse.h"

using namespace PolishTest;
using GamePlay::FollowingMouse;
using GamePlay::NailPolishController;

namespace {

// Has to equal the local position PolishWorld::SpawnStation gives its root object, since Rub aims
// at world points around it.
constexpr Engine::Vec2 STATION{0.1f, 1.1f};

std::shared_ptr<Engine::Sprite> Opaque(int w, int h, const char* name) {
    Engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, {255, 255, 255, 255});
    return Engine::Sprite::Create(Engine::Texture::FromImage(image, name));
}

class PolishStation : public testing::Test {
protected:
    // The screen comes first so that its hooks are installed before the station runs. The bare
    // nail sprite is set before Init, and the form gets one second to move in before the shape
    // arrives. No popup is spawned, so a colour choice reaches the station and stops there.
    void SetUp() override {
        screen = world.AddScreen();
        station = world.SpawnStation();
        ASSERT_NE(station, nullptr);
        station->SetBaseNailSprite(Engine::SpriteStore::LoadStreaming("Hand/1/BaseNail.png"));
        station->Init();
        world.harness.Step();
        station->MoveForm();
        world.harness.StepSeconds(1.0f);
        world.sequencer->SetDataNailPolish(1);
    }

    // The confirmation is made by hand because no popup exists here to make it. The 0.6 s before
    // it gives the brush time to come in, and the four steps after it let the change settle.
    void ChooseAndConfirm(int colourId = 3) {
        world.sequencer->ChooseColorNailPolish(
            GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, colourId));
        world.harness.StepSeconds(0.6f);
        world.sequencer->ConfirmNailPolishColor();
        world.harness.Step(4);
    }

    // Sweeps the finger over the nail frame in rows, from the top; stops early once `done` holds.
    // The finger stays down at the end.
    void Rub(int rows, const std::function<bool()>& done = {}) {
        world.harness.PressWorld({STATION.x - 4.6f, STATION.y + 3.8f});
        for (int r = 0; r < rows; ++r) {
            // Rows lie 0.42 units apart: five rows end 2.12 units above the station's centre, and
            // 21 rows end 4.6 units below it.
            const float y = STATION.y + 3.8f - r * 0.42f;
            // Alternate rows run in opposite directions, so one row ends at the side where the
            // next begins and the finger never jumps across the nails.
            const bool leftToRight = r % 2 == 0;
            for (int k = 0; k <= 14; ++k) {
                const float t = k / 14.0f;
                world.harness.MoveToWorld({STATION.x + (leftToRight ? -4.6f + 9.2f * t : 4.6f - 9.2f * t), y});
                if (done && done()) return;
            }
        }
    }

    float Progress(const Engine::Ref<Engine::ScratchRevealMask>& mask) const { return mask->progress(); }

    PolishWorld world;
    ScreenStub* screen = nullptr;
    NailPolishController* station = nullptr;
};

// The shape is set but no colour is confirmed, so the same sweep that works in the next test must
// leave both masks at exactly zero and the brush idle.
TEST_F(PolishStation, TouchingBeforeTheColourIsConfirmedRubsNothing) {
    Rub(4);
    world.harness.Release();
    EXPECT_EQ(Progress(station->cardA), 0.0f);
    EXPECT_EQ(Progress(station->cardB), 0.0f);
    EXPECT_FALSE(station->brush->isFollowing);
    EXPECT_EQ(world.sequencer->completions, 0);
}

TEST_F(PolishStation, RubbingEveryNailCompletesOnceAndHandsOverToFiling) {
    ChooseAndConfirm();
    EXPECT_EQ(screen->barResets, 1);
    // These are Refs and not raw pointers because the station destroys itself near the end of the
    // test; a Ref can then still be asked whether its object lives.
    Engine::Ref<NailPolishController> alive = station;
    Engine::Ref<FollowingMouse> brush = station->brush;

    Rub(5);
    EXPECT_TRUE(brush->isFollowing);
    EXPECT_TRUE(world.sound->CheckPlayingSound(FollowingMouse::PAINT_SOUND)) << "a moving brush is heard";
    EXPECT_GT(screen->bar, 0.0f);
    // Stays below the 0.9 at which the step completes, so five rows are known to be a partial rub.
    // While rubbing, the bar is set without a slide; on completion it slides.
    EXPECT_LT(screen->bar, 0.9f);
    EXPECT_FALSE(screen->sliding);
    world.CaptureIfAsked("polish-half-rubbed");

    // Starts again from the top and stops on the move that completes the step, so the checks below
    // see the state right after it with the finger still down.
    Rub(21, [&] { return world.sequencer->completions > 0; });
    ASSERT_EQ(world.sequencer->completions, 1);
    EXPECT_EQ(screen->stepsDone, 1);
    EXPECT_EQ(screen->praises, 1);
    EXPECT_EQ(screen->bar, 1.0f);
    EXPECT_TRUE(screen->sliding);
    EXPECT_EQ(Progress(station->cardA), 1.0f) << "filled at once";
    EXPECT_EQ(Progress(station->cardB), 1.0f);

    // The finger is still down and moving, but the brush has gone, and its sound with it.
    world.harness.MoveToWorld({STATION.x, STATION.y});
    world.harness.MoveToWorld({STATION.x + 1, STATION.y});
    EXPECT_FALSE(brush->gameObject()->activeSelf());
    EXPECT_FALSE(world.sound->CheckPlayingSound(FollowingMouse::PAINT_SOUND));
    world.harness.Release();

    // Touching after completion does nothing either.
    Rub(2);
    world.harness.Release();
    EXPECT_EQ(world.sequencer->completions, 1);
    EXPECT_EQ(screen->stepsDone, 1);

    // From here on the station may be gone, so nothing below goes through the raw station pointer.
    world.harness.StepSeconds(NailPolishController::COMPLETE_DELAY + 1.5f + 0.2f);
    EXPECT_EQ(world.sequencer->filingStarts, 1);
    EXPECT_FALSE(alive) << "the station destroys itself once the form has gone";
}

// Two tiny masks of 100 pixels each and a one-pixel brush, so the average is exact.
class PolishRounding : public PolishStation, public testing::WithParamInterface<std::tuple<int, int, bool, float>> {};

TEST_P(PolishRounding, TheAverageOfBothMasksCompletesAtNinetyPercent) {
    const auto [erasedA, erasedB, completes, bar] = GetParam();
    Engine::ScratchRevealMask* a = station->cardA.Get();
    Engine::ScratchRevealMask* b = station->cardB.Get();
    const auto pixel = Opaque(1, 1, "dot");
    // Swaps the real nail surfaces for 10 by 10 ones, so one erased pixel is one percent of a
    // mask. Scratching is enabled by hand because this test confirms no colour.
    for (Engine::ScratchRevealMask* mask : {a, b}) {
        mask->gameObject()->SetActive(true);
        mask->SetSurfaceSprite(Opaque(10, 10, "tiny"));
        mask->SetBrushSprite(pixel);
        mask->SetBrushScale({1, 1});
        mask->SetScratchEnabled(true);
    }
    auto erase = [](Engine::ScratchRevealMask* mask, int count) {
        for (int i = 0; i < count; ++i) {
            // Integer division picks the row and the remainder the column: i = 42 gives (2.5,
            // 4.5), the centre of column 2 in row 4. Start and end are the same point, so a stroke
            // covers one pixel.
            const Engine::Vec2 p{i % 10 + 0.5f, i / 10 + 0.5f};
            mask->ScratchSegment(p, p);
        }
    };
    // Mask A is finished before B starts. In the 100 and 80 case the average is already 89.5,
    // rounded to 90, at the 79th pixel of B, so the last stroke also checks that completion is not
    // counted twice.
    erase(a, erasedA);
    erase(b, erasedB);
    EXPECT_EQ(world.sequencer->completions, completes ? 1 : 0);
    // The bar shows the rounded percent: 88 and 89 average 88.5, which rounds to the even 88,
    // giving 0.88. Once the step completes the bar reads 1, not 0.9.
    EXPECT_FLOAT_EQ(screen->bar, bar);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolishRounding,
                         testing::Values(std::make_tuple(90, 89, true, 1.0f),     // 89.5 % rounds to 90
                                         std::make_tuple(88, 89, false, 0.88f),   // 88.5 % rounds to 88
                                         std::make_tuple(0, 100, false, 0.5f),    // one mask alone is half
                                         std::make_tuple(100, 80, true, 1.0f)));  // 90 % exactly

struct ColourCase {
    const char* name;
    GamePlay::ColorFamily family;
    int id;
    const char* skin;
    const char* nails;  // the shape part's uncut picture
};

class ConfirmedColour : public PolishStation, public testing::WithParamInterface<ColourCase> {};

// Shape 1 has the normal fallback part 1 and one glow part per glow powder.
TEST_P(ConfirmedColour, TheBrushAndTheNailsTakeTheColoursFamilyAndId) {
    const ColourCase& c = GetParam();
    const auto colour = GamePlay::DataAssets::LoadColorDataSO(c.family, c.id);
    ASSERT_TRUE(colour);
    world.sequencer->ChooseColorNailPolish(colour);
    world.sequencer->ConfirmNailPolishColor();
    world.harness.Step(4);
    auto* figure = station->brush->GetComponent<Engine::SkeletonAnimation>();
    ASSERT_TRUE(figure && figure->skeleton());
    EXPECT_EQ(figure->skeleton()->skinName(), c.skin);
    const Engine::SpriteRenderer* nails = station->nailResult.Get();
    ASSERT_TRUE(nails->sprite());
    EXPECT_EQ(nails->sprite()->name(), c.nails);
    EXPECT_TRUE(nails->gameObject()->activeSelf());
    // The nail picture is tinted with the powder's colour. Red, green and blue are compared; alpha
    // is left out.
    EXPECT_EQ(nails->color().r, colour->color.r);
    EXPECT_EQ(nails->color().g, colour->color.g);
    EXPECT_EQ(nails->color().b, colour->color.b);
}

std::string ColourName(const testing::TestParamInfo<ColourCase>& info) { return info.param.name; }

// Normal3 ends on the fallback part, as shape 1 has no normal part 3. The two glow cases expect
// the same picture name, so the skin and the tint are what tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Colours, ConfirmedColour,
    testing::Values(ColourCase{"Normal3", GamePlay::ColorFamily::PowderNormal, 3, "Normal_3", "Nails/1/Normal/Uncut"},
                    ColourCase{"Glow3", GamePlay::ColorFamily::PowderGlow, 3, "Glow_3", "Nails/1/Glow/Uncut"},
                    ColourCase{"Glow10", GamePlay::ColorFamily::PowderGlow, 10, "Glow_10", "Nails/1/Glow/Uncut"}),
    ColourName);

TEST_F(PolishStation, TheBrushSoundPlaysWhileMovingAndNeverOutlivesTheBrush) {
    FollowingMouse* brush = station->brush.Get();
    auto playing = [&] { return world.sound->CheckPlayingSound(FollowingMouse::PAINT_SOUND); };
    world.harness.PressWorld({0, 0});
    // The bounds are far wider than any move below, so clamping cannot swallow a move and silence
    // the sound.
    brush->StartFollowingMouse(-99, 99, -99, 99);
    world.harness.MoveToWorld({1, 0});
    EXPECT_TRUE(playing());
    world.harness.Step(2);
    EXPECT_FALSE(playing()) << "holding still";
    world.harness.MoveToWorld({1.02f, 0});
    EXPECT_TRUE(playing()) << "0.02 units is a move";
    world.harness.MoveToWorld({1.02f + 0.005f, 0});
    EXPECT_FALSE(playing()) << "0.005 units is not";

    world.harness.MoveToWorld({2, 0});
    ASSERT_TRUE(playing());
    // The sound belongs to the SoundManager, which outlives the brush, so it has to be stopped
    // when the brush is hidden or destroyed; no further finger move will do it.
    brush->gameObject()->SetActive(false);
    EXPECT_FALSE(playing()) << "hidden with the finger down";
    EXPECT_FALSE(brush->isFollowing);

    // Hiding ended the following, so it has to be started again before the destroy case can be
    // tried.
    brush->StartFollowingMouse(-99, 99, -99, 99);
    world.harness.MoveToWorld({3, 0});
    ASSERT_TRUE(playing());
    Engine::GameObject::Destroy(brush->gameObject());
    world.harness.Step();
    EXPECT_FALSE(playing()) << "destroyed with the finger down";
}

TEST(PolishTutorial, TheTutorialStationFetchesItsOwnBareNailsAndWaitsForTheBrushEntrance) {
    PolishWorld world;
    // PolishWorld's constructor marks the tutorial as finished, so the index is set back here,
    // before the station is spawned and initialised. No bare nail sprite is given either: the
    // station has to load it.
    world.db->SetTutIndex(1);
    NailPolishController* station = world.SpawnStation();
    ASSERT_NE(station, nullptr);
    station->Init();
    EXPECT_FALSE(station->gameObject()->activeSelf()) << "shown once the bare nails are in";
    ASSERT_TRUE(world.harness.StepUntil([&] { return station->gameObject()->activeSelf(); }));
    ASSERT_TRUE(station->baseNail->sprite());
    EXPECT_EQ(station->cardB->surfaceSprite(), station->baseNail->sprite());

    station->MoveForm();
    world.sequencer->SetDataNailPolish(1);
    world.sequencer->ChooseColorNailPolish(
        GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, 1));
    world.harness.StepSeconds(0.6f);
    FollowingMouse* brush = station->brush.Get();
    EXPECT_TRUE(brush->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(brush->transform()->localPosition().x, 12.0f) << "the tutorial brings the brush in later";
    // Outside the tutorial the brush needs no such call. Here it stays parked at x = 12 until
    // InitBrushOnTut moves it to 1.2, which takes no more than the 0.6 s below.
    station->InitBrushOnTut();
    world.harness.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(brush->transform()->localPosition().x, 1.2f);
}

// Needs no world, as the result depends on the four bounds alone. For example (-5, 9) becomes (-1,
// 4): x is raised to MIN_X and y lowered to MAX_Y. The z value is dropped to 0 even for a point
// inside the box.
TEST(FollowingMouseClamp, StandardizedVectorKeepsThePointInTheBox) {
    FollowingMouse follower;
    follower.MIN_X = -1;
    follower.MAX_X = 2;
    follower.MIN_Y = -3;
    follower.MAX_Y = 4;
    struct Case {
        Engine::Vec3 in, out;
    } cases[] = {{{0, 0, 5}, {0, 0, 0}}, {{-5, 9, 0}, {-1, 4, 0}}, {{7, -8, 1}, {2, -3, 0}}};
    for (const Case& c : cases) {
        const Engine::Vec3 got = follower.StandardizedVector(c.in);
        EXPECT_EQ(got.x, c.out.x);
        EXPECT_EQ(got.y, c.out.y);
        EXPECT_EQ(got.z, 0.0f);
    }
}

class StationLeaving : public PolishStation, public testing::WithParamInterface<int> {};

// The time scale is global, so a station that left it at 0 would freeze whatever comes next. The
// three ways are hiding the object, the station's own DestroyThis, and destroying the parent that
// SpawnStation made; the step then has to work although game time stands still.
TEST_P(StationLeaving, AStationThatGoesWhileTheGameIsFrozenUnfreezesIt) {
    Engine::Time::SetTimeScale(0);
    switch (GetParam()) {
        case 0: station->gameObject()->SetActive(false); break;
        case 1: station->DestroyThis(); break;
        case 2: Engine::GameObject::Destroy(station->gameObject()->transform()->parent()->gameObject()); break;
    }
    world.harness.Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// Indexed by the test parameter, so the order here must match the switch in the test and the
// values given to the instantiation.
std::string LeavingName(const testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Hidden", "DestroyThis", "ReleasedWithTheGameplay"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Ways, StationLeaving, testing::Values(0, 1, 2), LeavingName);

}  // namespace
