/*
 * Plays the stencil step in a booted game, from the list of stencils through the colour, the brush
 * stroke and the peeling of the sheet to the recorded choice. The helpers look up the station,
 * popups and bar in the running game, and the fixture strings them together: OpenPopup,
 * TapStencil, Done and TapColor, or ReachStroke for the whole way. Strokes and peeling advance
 * only while the finger is down, because letting go sets the time scale to 0; several tests turn
 * on that. The derived fixtures change only how an advertisement ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/Config.h"
#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/sound/SoundManager.h"
#include "core/ui/ListItem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/RequestBubbleUIController.h"
#include "sdk/services/MediationService.h"
#include "shared/fx/SkeletonAnimatorController.h"
#include "stations/drill/Dragger.h"
#include "stations/stencil/ChooseStencilColorsPopup.h"
#include "stations/stencil/ChooseStencilsPopup.h"
#include "stations/stencil/StencilController.h"
#include "tests/support/DecorationGame.h"

namespace {

using GamePlay::ChooseStencilColorsPopup;
using GamePlay::ChooseStencilsPopup;
using GamePlay::GamePlayState;
using GamePlay::StencilController;
using GameplayTest::BootedGame;
using GameplayTest::DecorationGame;

// A press over the hand, clear of the gameplay screen's widgets.
constexpr Engine::Vec2 OVER_THE_HAND{540, 1150};

// Looked up afresh on each call, because the station comes and goes with the step. Null when there
// is no sequencer or when its current stencil object is gone, as after leaving the station.
StencilController* Station() {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    return sequencer ? dynamic_cast<StencilController*>(sequencer->stencil.Get()) : nullptr;
}
// Null until the sequencer has brought the popup up, so callers wait for it first. ColorPopup
// works the same way, and one test relies on it staying null.
ChooseStencilsPopup* Popup() { return BootedGame::UI()->chooseStencilsPop.Get(); }
ChooseStencilColorsPopup* ColorPopup() { return BootedGame::UI()->chooseStencilColorsPop.Get(); }
float Bar() { return BootedGame::UI()->gameScrUI->progressBar->progress->value(); }

// Where an element lies on the interface canvas (reference units, y up).
struct Span {
    float left, right, bottom, top;
};
// Corner 0 gives the left and bottom edges and corner 2 the right and top ones. An object without
// a RectTransform gives a span of zeros.
Span SpanOf(const Engine::GameObject* object) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(object->transform());
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    return {corners[0].x, corners[2].x, corners[0].y, corners[2].y};
}

// Advertisements finish by themselves: watched to the reward, or closed before it.
std::string AdSettings(const char* finish) {
    // AdSettings("skipped") ends in "autoFinish": "skipped"}}}. The word is pasted in as it is, so
    // it must need no JSON escaping.
    return std::string(R"({"sdk": {"ads": {"latencySeconds": 0.1, "lengthSeconds": 1, "autoFinish": ")") + finish +
           R"("}}})";
}

// The brush, the three fills and the progress bar at one moment.
struct StrokeState {
    Engine::Vec3 brush;
    float icon, paint, twice, bar;
    // Needs a live station and gameplay screen, as nothing here is checked for null.
    static StrokeState Now() {
        const StencilController* s = Station();
        return {s->brush->transform()->localPosition(), s->iconStencil->fillAmount(), s->paintStencil->fillAmount(),
                s->doubleIcon->fillAmount(), Bar()};
    }
    // Compares the floats exactly, which suits a frozen game: with the time scale at 0 nothing
    // should move even slightly.
    bool operator==(const StrokeState&) const = default;
};

// The stencil option chosen and its popup up, for a customer who is (not) a VIP.
bool OpenStencilPopup(DecorationGame& game, bool isVip,
                      GamePlay::CustomerRequestData request = {GamePlay::CustomerRequestType::None, -1}) {
    // Fails early when the game cannot get as far as the decoration step with this request.
    if (!game.Reach(1, 1, request)) return false;
    GameController* controller = GameController::Instance();
    // The customer is copied, and the controller pointed at the copy, so that changing isVip
    // leaves the loaded data alone. This comes before OnChoosingStencils, so the popup already
    // meets the right customer when it decides on its locks.
    auto customer = std::make_shared<GamePlay::CustomerDataSO>(*controller->customerData.so);
    customer->isVip = isVip;
    controller->customerData.so = customer;
    BootedGame::Sequencer()->OnChoosingStencils();
    if (!game.h().StepUntil([] { return Popup() != nullptr; }, 60)) return false;
    // Time for the popup to slide into place before anything is tapped or measured.
    game.h().StepSeconds(0.6f);
    return true;
}

class StencilScenario : public ::testing::Test {
protected:
    StencilScenario() = default;
    explicit StencilScenario(const std::string& settings) : game(settings) {}

    // A VIP by default, so special stencils can be tapped without an advertisement; tests about
    // the markers or advertisements pass false.
    bool OpenPopup(bool isVip = true) { return OpenStencilPopup(game, isVip); }
    void TapStencil(int id) {
        Popup()->list.Item(id)->myBtn->Press();
        game.h().Step();
    }
    // Done on the stencil list; the colour popup slides up.
    bool Done() {
        Popup()->doneBtn->Press();
        // The comma expression lets the slide finish and then yields true. If the popup never
        // shows, && stops before it and the result is false.
        return game.h().StepUntil([] { return ColorPopup() && ColorPopup()->gameObject()->activeSelf(); }, 60) &&
               (game.h().StepSeconds(0.6f), true);
    }
    // A colour tapped; the brush comes to the start of the stroke and waits for the press.
    bool TapColor(int id) {
        ColorPopup()->list.Item(id)->myBtn->Press();
        return game.h().StepUntil([] { return Station()->isGuiding; }, 2 * 60);
    }
    // The 0.8 s let the sheet slide from the side to its place over the hand before Done is
    // pressed. Returns false at the first stage that fails, so one ASSERT_TRUE covers the whole
    // way.
    bool ReachStroke(int stencil, int color) {
        if (!OpenPopup()) return false;
        TapStencil(stencil);
        game.h().StepSeconds(0.8f);
        return Done() && TapColor(color);
    }
    // The finger held down until the stroke has run.
    void HoldStroke() {
        // Call it once the brush is waiting, that is with isGuiding true. The finger stays down
        // until isHandling drops, since an earlier release would freeze the stroke half way; the
        // last step lets the release take effect.
        game.h().Press(OVER_THE_HAND);
        game.h().StepUntil([] { return !Station()->isHandling; }, 2 * 60);
        game.h().Release();
        game.h().Step();
    }
    // The view lists only the colours on offer, so this is 1 for a special stencil and 11 for an
    // ordinary one.
    std::size_t ShownColors() const { return ColorPopup()->View().items.size(); }

    DecorationGame game;
};

class StencilAds : public StencilScenario {
protected:
    StencilAds() : StencilScenario(AdSettings("skipped")) {}
};

TEST_F(StencilScenario, ReleasingMidStrokeFreezesBrushFillsAndBarAndPressingResumes) {
    ASSERT_TRUE(ReachStroke(3, 2));
    game.h().Press(OVER_THE_HAND);
    // Long enough to have begun and too short to finish; the 0.1 to 0.9 bounds below check that
    // the release really fell in mid-stroke.
    game.h().StepSeconds(0.4f);
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    const StrokeState frozen = StrokeState::Now();
    EXPECT_GT(frozen.icon, 0.1f);
    EXPECT_LT(frozen.icon, 0.9f);
    EXPECT_GT(frozen.bar, 0.1f);
    EXPECT_LT(frozen.bar, 0.9f);
    // The harness keeps stepping for a second, but with the time scale at 0 the brush, fills and
    // bar must come out identical.
    game.h().StepSeconds(1);
    EXPECT_EQ(StrokeState::Now(), frozen);
    // A paused stroke still counts as under way, which is what lets the next press carry on from
    // the same place.
    EXPECT_TRUE(Station()->isHandling);
    DecorationGame::Shoot("stencil-mid-stroke");

    game.h().Press(OVER_THE_HAND);
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(game.h().StepUntil([] { return !Station()->isHandling; }, 2 * 60));
    game.h().Release();
    const StrokeState done = StrokeState::Now();
    EXPECT_FLOAT_EQ(done.icon, 1);
    EXPECT_FLOAT_EQ(done.paint, 1);
    EXPECT_FLOAT_EQ(done.twice, 0) << "an ordinary stencil has one stroke";
    EXPECT_FLOAT_EQ(done.bar, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(StencilScenario, TheSheetIsPeeledWhileHeldAndTheGameplayEndsWithTheChoiceRecorded) {
    ASSERT_TRUE(ReachStroke(7, 5));
    HoldStroke();
    // The peel follows the stroke by itself after a moment, with no further tap.
    ASSERT_TRUE(game.h().StepUntil([] { return Station()->isRemoving; }, 3 * 60));
    EXPECT_TRUE(BootedGame::UI()->dragger->gameObject()->activeSelf()) << "the drag pad is live for the peel";
    EXPECT_FALSE(BootedGame::UI()->gameScrUI->progressBar->gameObject()->activeSelf());

    game.h().Press(OVER_THE_HAND);
    game.h().StepSeconds(0.3f);
    game.h().Release();
    game.h().Step();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the peel runs only while the finger is down";
    // The sheet's position stands in for the peel's progress here: if it holds for half a second
    // without the finger, the peel is paused.
    const Engine::Vec2 held = Station()->layerRect->anchoredPosition();
    game.h().StepSeconds(0.5f);
    EXPECT_EQ(Station()->layerRect->anchoredPosition(), held);

    game.h().Press(OVER_THE_HAND);
    ASSERT_TRUE(game.h().StepUntil([] { return Station()->peeled(); }, 2 * 60));
    game.h().Release();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(BootedGame::UI()->dragger->gameObject()->activeSelf());
    game.h().StepSeconds(1.0f);
    // Only the sheet leaves; the design has its own rect, which must still be at the origin a
    // second later.
    EXPECT_EQ(Station()->iconRect->anchoredPosition(), Engine::Vec2(0, 0)) << "the design stays on the nails";
    DecorationGame::Shoot("stencil-peeled");
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    ASSERT_TRUE(game.h().StepUntil([sequencer] { return sequencer->state() == GamePlayState::Finished; }, 60));
    EXPECT_EQ(sequencer->nailData.option, GamePlay::NailOption::Stencil);
    EXPECT_EQ(sequencer->stencilData.id, 7);
    ASSERT_NE(sequencer->stencilData.colorSO, nullptr);
    EXPECT_EQ(sequencer->stencilData.colorSO->id, 5);
    // The paint on the nails must match the recorded colour, so that what was shown and what is
    // kept agree.
    EXPECT_EQ(Station()->paintStencil->color(), sequencer->stencilData.colorSO->color);
}

// Each special stencil offers only its own colour, in that colour's slot, and is painted twice:
// the bar stops at a half after the first stroke.
TEST_F(StencilScenario, ASpecialStencilOffersOnlyItsColourInItsOwnSlotAndNeedsTwoStrokes) {
    ASSERT_TRUE(OpenPopup());
    TapStencil(22);
    game.h().StepSeconds(0.8f);
    ASSERT_TRUE(Done());
    const int only = ChooseStencilColorsPopup::OnlyColorOf(22);
    // Colour ids start at 1, so colour 11 sits at index 10 of the list, which is why one is taken
    // off below.
    ASSERT_EQ(only, 11);
    EXPECT_EQ(ShownColors(), 1u);
    const CoreUI::ListItem* swatch = ColorPopup()->list.items[static_cast<std::size_t>(only - 1)].Get();
    EXPECT_TRUE(swatch->gameObject()->activeSelf());
    // The lone swatch sits in the middle of the panel with the note saying why it is alone on its
    // left, level with it.
    const Engine::GameObject* note = ColorPopup()->specialNote.Get();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->activeInHierarchy());
    const float middle = BootedGame::UI()->UI_Width / 2;
    const Span at = SpanOf(swatch->gameObject()), noted = SpanOf(note);
    EXPECT_LT(noted.right, at.left);
    // It is the gap between the note and the swatch that is centred: with a width of 1080 the
    // middle is 540, and a note ending at 520 beside a swatch starting at 560 passes.
    EXPECT_NEAR((noted.right + at.left) / 2, middle, 1.0f);
    // Level means that the swatch's mid-height falls between the note's bottom and top; the two
    // need not be the same height.
    EXPECT_LT(noted.bottom, (at.bottom + at.top) / 2);
    EXPECT_GT(noted.top, (at.bottom + at.top) / 2);
    DecorationGame::Shoot("stencil-colour-popup-special");
    ASSERT_TRUE(TapColor(only));
    EXPECT_FALSE(ColorPopup()->gameObject()->activeSelf()) << "a colour puts the popup away";
    // White at 135 of 255, about 53% opaque, so the first coat lets what is under it show through.
    EXPECT_EQ(Station()->iconStencil->color(), Engine::Color::FromBytes(255, 255, 255, 135));

    HoldStroke();
    // One stroke of two, so the bar stands at a half while the first fill is complete and the
    // second has not begun.
    EXPECT_NEAR(Bar(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Station()->iconStencil->fillAmount(), 1);
    EXPECT_FLOAT_EQ(Station()->doubleIcon->fillAmount(), 0);
    ASSERT_TRUE(game.h().StepUntil([] { return Station()->isGuiding; }, 3 * 60)) << "the brush comes back";
    // A special stencil must not go on to the peel after its first stroke, as an ordinary one
    // does.
    EXPECT_FALSE(Station()->isRemoving);
    EXPECT_TRUE(BootedGame::UI()->gameScrUI->doItAgain->gameObject()->activeSelf());

    HoldStroke();
    EXPECT_NEAR(Bar(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Station()->doubleIcon->fillAmount(), 1);
    EXPECT_FALSE(BootedGame::UI()->gameScrUI->doItAgain->gameObject()->activeSelf());
    ASSERT_TRUE(game.h().StepUntil([] { return Station()->isRemoving; }, 3 * 60)) << "no third stroke";
}

TEST_F(StencilScenario, AnOrdinaryStencilOffersEveryColourAndTheFirstListShowsEveryStencil) {
    // Not a VIP, because a VIP would see no markers to count.
    ASSERT_TRUE(OpenPopup(false));
    std::size_t stencils = 0, marked = 0;
    for (const CoreUI::ListItemView& item : Popup()->View().items) {
        ++stencils;
        marked += item.locked ? 1 : 0;
    }
    EXPECT_EQ(stencils, 25u);
    EXPECT_EQ(marked, 5u) << "only the special stencils carry the advertisement marker";
    EXPECT_TRUE(Popup()->doneBtn->gameObject()->activeSelf()) << "Done is there before any stencil";
    game.h().StepSeconds(0.3f);
    DecorationGame::Shoot("stencil-popup");
    // A picture-less image is a white rectangle, and the waiting sheet reaches the screen's edge.
    EXPECT_FALSE(Station()->baseStencil->gameObject()->activeSelf());
    EXPECT_FALSE(Station()->paintStencil->gameObject()->activeSelf());
    TapStencil(4);
    game.h().StepSeconds(0.8f);
    EXPECT_EQ(Station()->layerRect->anchoredPosition(), Engine::Vec2(0, 0)) << "the sheet is laid on at once";
    for (const Engine::UIImage* picture : {Station()->baseStencil.Get(), Station()->paintStencil.Get()}) {
        EXPECT_TRUE(picture->gameObject()->activeSelf());
        EXPECT_NE(picture->sprite(), nullptr);
    }
    ASSERT_TRUE(Done());
    EXPECT_EQ(ShownColors(), 11u);
    EXPECT_FALSE(ColorPopup()->specialNote->activeSelf()) << "no note when every colour is offered";
    // The row of eleven starts at the left edge, unlike the lone swatch of a special stencil,
    // which is moved towards the middle.
    EXPECT_LT(SpanOf(ColorPopup()->list.Item(1)->gameObject()).left, 100) << "the row starts at the panel's edge";
    game.h().StepSeconds(0.3f);
    DecorationGame::Shoot("stencil-colour-popup");
}

TEST_F(StencilScenario, TappingTheChosenStencilAgainDoesNothingNotEvenTheClick) {
    ASSERT_TRUE(OpenPopup());
    CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance();
    TapStencil(5);
    EXPECT_TRUE(sound->CheckPlayingSound("UI"));
    // The first click must have died away, or it would still be playing after the second tap and
    // hide whether that one made a sound.
    ASSERT_TRUE(game.h().StepUntil([sound] { return !sound->CheckPlayingSound("UI"); }, 2 * 60));
    game.h().StepSeconds(0.8f);
    ASSERT_EQ(Station()->layerRect->anchoredPosition(), Engine::Vec2(0, 0));

    TapStencil(5);
    EXPECT_FALSE(sound->CheckPlayingSound("UI"));
    EXPECT_EQ(Station()->layerRect->anchoredPosition(), Engine::Vec2(0, 0)) << "the sheet is not laid again";
    EXPECT_EQ(BootedGame::Sequencer()->stencilData.id, 5);

    TapStencil(6);
    EXPECT_TRUE(sound->CheckPlayingSound("UI"));
    // Only one step has passed since the tap, so the new sheet is still far out to the side; for
    // stencil 5 above it had not moved from 0.
    EXPECT_GT(Station()->layerRect->anchoredPosition().x, 900.0f) << "another stencil is laid on from the side";
    EXPECT_EQ(BootedGame::Sequencer()->stencilData.id, 6);
}

TEST_F(StencilScenario, DoneWithNoStencilEndsTheGameplayWithNone) {
    ASSERT_TRUE(OpenPopup());
    Popup()->doneBtn->Press();
    game.h().Step();
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    EXPECT_EQ(sequencer->state(), GamePlayState::Finished);
    // An id of -1 and an empty colour are how the sequencer records that no stencil was chosen.
    EXPECT_EQ(sequencer->stencilData.id, -1);
    EXPECT_EQ(sequencer->stencilData.colorSO, nullptr);
    EXPECT_EQ(ColorPopup(), nullptr) << "no colour is asked for";
}

TEST_F(StencilAds, ARefusedAdvertisementLeavesTheSpecialStencilUnchosen) {
    ASSERT_TRUE(OpenPopup(false));
    // Waits until a video is on hand, so that the tap really plays one and has it closed early,
    // instead of failing for want of an advertisement.
    ASSERT_TRUE(game.h().StepUntil([] { return HalcyraSDK::Services::MediationService::IsRewardedVideoAvailable(); }));
    CoreUI::ListItem* special = Popup()->list.Item(21);
    ASSERT_TRUE(special->locked());
    special->myBtn->Press();
    // Covers the 0.1 s of latency and the 1 s of advertisement, so the outcome is settled before
    // the checks.
    game.h().StepSeconds(3);
    EXPECT_EQ(BootedGame::Sequencer()->stencilData.id, -1);
    EXPECT_TRUE(special->locked());
    EXPECT_EQ(Station()->layerRect->anchoredPosition(), StencilController::SHEET_AWAY);
}

class StencilAdsWatched : public StencilScenario {
protected:
    StencilAdsWatched() : StencilScenario(AdSettings("watched")) {}
};

TEST_F(StencilAdsWatched, AWatchedAdvertisementUnlocksAndChoosesTheSpecialStencil) {
    ASSERT_TRUE(OpenPopup(false));
    ASSERT_TRUE(game.h().StepUntil([] { return HalcyraSDK::Services::MediationService::IsRewardedVideoAvailable(); }));
    CoreUI::ListItem* special = Popup()->list.Item(24);
    special->myBtn->Press();
    // One step is far less than the second the advertisement takes, so the reward cannot have come
    // yet.
    game.h().Step();
    EXPECT_EQ(BootedGame::Sequencer()->stencilData.id, -1) << "nothing is chosen before the reward";
    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::Sequencer()->stencilData.id == 24; }, 5 * 60));
    EXPECT_FALSE(special->locked());
}

// Uses no fixture, because each case needs a game of its own: the request is given when the game
// is set up, and fresh is destroyed at the end of each round.
TEST(StencilRequest, OnlyAStencilRequestInTheCatalogueShowsItsBubble) {
    struct Case {
        GamePlay::CustomerRequestType type;
        int id;
        bool shown;
    };
    // The ids sit on both edges of the range: 1 and AMOUNT_STENCILS are in, 0 and AMOUNT_STENCILS
    // + 1 are out. The last case has an id that would fit a stencil, but the wrong type.
    const Case cases[] = {
        {GamePlay::CustomerRequestType::Stencil, 1, true},
        {GamePlay::CustomerRequestType::Stencil, CONFIG::AMOUNT_STENCILS, true},
        {GamePlay::CustomerRequestType::Stencil, 0, false},
        {GamePlay::CustomerRequestType::Stencil, CONFIG::AMOUNT_STENCILS + 1, false},
        {GamePlay::CustomerRequestType::Accessory, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
        DecorationGame fresh;
        ASSERT_TRUE(OpenStencilPopup(fresh, true, {c.type, c.id}));
        EXPECT_EQ(BootedGame::UI()->gameScrUI->specialRequest->gameObject()->activeSelf(), c.shown);
    }
}

TEST_F(StencilScenario, AStationLeftWhileTheGameIsFrozenStartsTheClockAgain) {
    ASSERT_TRUE(ReachStroke(2, 3));
    game.h().Press(OVER_THE_HAND);
    game.h().StepSeconds(0.3f);
    game.h().Release();
    game.h().Step();
    // Confirms that the clock is stopped before the station is left; otherwise the check after the
    // switch would pass without showing anything.
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    BootedGame::Sequencer()->OnChoosingNailPainting();
    // Read before any further step, so leaving the station must itself start the clock again.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.h().Step();
    // Looked at after a step, by which time the old station must be gone from the sequencer.
    EXPECT_EQ(Station(), nullptr);
}

}  // namespace
