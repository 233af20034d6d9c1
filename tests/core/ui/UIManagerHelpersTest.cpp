/*
 * Covers the parts of UIManager beyond spawning, namely delayed actions, the fit of the reference
 * size, the transition cover and the short notices, and also the zoom of BasePopupController.
 * Nothing waits on a real clock: tests step the harness by frames or seconds and read the state in
 * between. Two fixtures extend UIFixture with hand-built objects that start inactive, and the
 * calls under test bring them up. For the cover the order matters, as FinishTransition has an
 * effect only after StartTransition has shown it.
 */
#include <gtest/gtest.h>

#include "core/ui/BasePopupController.h"
#include "core/ui/TransitionUI.h"
#include "engine/base/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/core/ui/UITestSupport.h"
#include "tests/support/LogCapture.h"

using UITest::UIFixture;

TEST(UIManagerDelays, ZeroOrLessRunsAtOnceInEveryForm) {
    UIFixture f;
    int runs = 0;
    // The type of the first argument picks the form: 0.0 and 0.0f are seconds, a plain 0 is a
    // number of frames. The callbacks must have run by the time the call returns, as no step is
    // taken.
    f.ui->StartDelayAction(0.0, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1) << "double 0.0";
    f.ui->StartDelayAction(0.0f, [&runs] { ++runs; });
    EXPECT_EQ(runs, 2) << "float 0";
    f.ui->StartDelayAction(0, [&runs] { ++runs; });
    EXPECT_EQ(runs, 3) << "0 frames";
    f.ui->StartDelayAction(-1.5f, [&runs] { ++runs; });
    f.ui->StartDelayAction(-2, [&runs] { ++runs; });
    EXPECT_EQ(runs, 5);
    // An empty callback must be accepted both when the delay is already over and when frames are
    // still to be counted.
    f.ui->StartDelayAction(0.0, CoreUI::UIManager::CallBack{});
    f.ui->StartDelayAction(3, CoreUI::UIManager::CallBack{});
}

TEST(UIManagerDelays, FramesCountEndsOfFrames) {
    UIFixture f;
    f.harness.Step();
    long long ranAt = -1;
    // If the count stands at 10 here, two steps leave the action pending and the third runs it at
    // frame 13. The initial -1 marks an action that has not run.
    const long long asked = Engine::Time::frameCount();
    f.ui->StartDelayAction(3, [&ranAt] { ranAt = Engine::Time::frameCount(); });
    f.harness.Step(2);
    EXPECT_EQ(ranAt, -1);
    f.harness.Step();
    // Asked between frames: the ends of the next three frames.
    EXPECT_EQ(ranAt, asked + 3);
}

TEST(UIManagerDelays, SecondsAreGameTimeAndFreezeWithTheTimeScale) {
    UIFixture f;
    bool ran = false;
    f.ui->StartDelayAction(0.5f, [&ran] { ran = true; });
    Engine::Time::SetTimeScale(0);
    f.harness.StepSeconds(1);
    EXPECT_FALSE(ran);
    // The second spent at scale 0 adds nothing to the delay. From here 0.45 s falls short of the
    // 0.5 s asked for, and a further 0.1 s makes 0.55 s and runs the action.
    Engine::Time::SetTimeScale(1);
    f.harness.StepSeconds(0.45f);
    EXPECT_FALSE(ran);
    f.harness.StepSeconds(0.1f);
    EXPECT_TRUE(ran);
}

TEST(UIManagerDelays, TheyOutliveTheReleaseOfScreens) {
    UIFixture f;
    bool ran = false;
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    f.ui->StartDelayAction(0.2f, [&ran] { ran = true; });
    // Opening the grading screen releases the home screen while the delay is still pending.
    f.ui->SpawnGradingScreenUI();
    f.harness.StepSeconds(0.3f);
    EXPECT_TRUE(ran);
}

// Screen pixels in, expected reference size out.
struct FitCase {
    int width, height;
    float uiWidth, uiHeight;
};

class MultiScreen : public ::testing::TestWithParam<FitCase> {};

TEST_P(MultiScreen, FitsTheReferenceToTheScreenShape) {
    const FitCase& c = GetParam();
    const Engine::Vec2 size =
        CoreUI::UIManager::FitReferenceSize(static_cast<float>(c.width), static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(size.x, c.uiWidth);
    EXPECT_FLOAT_EQ(size.y, c.uiHeight);
}

// The base size is 1080 by 1920 and only one side grows. A taller shape keeps the width, so
// 1080x2400 stays as it is. A wider one keeps the height: 1536x2048 gives 1920 * 1536 / 2048 =
// 1440, and 2048x1536 gives 2560. The 540x960 screen has the base shape and is simply scaled up.
INSTANTIATE_TEST_SUITE_P(UIManager, MultiScreen,
                         ::testing::Values(FitCase{1080, 2400, 1080, 2400}, FitCase{1536, 2048, 1440, 1920},
                                           FitCase{1080, 1920, 1080, 1920}, FitCase{540, 960, 1080, 1920},
                                           FitCase{2048, 1536, 2560, 1920}));

TEST(UIManager, MultiScreenUIReadsTheScreen) {
    UIFixture f;
    // The screen size is static and outlives the fixture, so it is saved here and put back at the
    // end. The checks in between are non-fatal, so the restoring line is reached even when one
    // fails.
    const int w = Engine::Screen::width, h = Engine::Screen::height;
    Engine::Screen::Set(1080, 2400);
    f.ui->MultiScreenUI();
    EXPECT_FLOAT_EQ(f.ui->UI_Width, 1080);
    EXPECT_FLOAT_EQ(f.ui->UI_Height, 2400);
    Engine::Screen::Set(w, h);
}

// The cover, in a fixture of its own: a white image with TransitionUI, and the manager pointing at it.
struct CoverFixture : UIFixture {
    // The UIFixture base is built first, so the world and ui already exist here. The object is
    // switched off only after its parts are wired, because a hidden cover is the resting state
    // that IsTransition reports as false.
    CoverFixture() {
        Engine::GameObject* object = Engine::GameObject::Create("Transition");
        image = object->AddComponent<Engine::UIImage>();
        cover = object->AddComponent<CoreUI::TransitionUI>();
        cover->myImg = image;
        object->SetActive(false);
        ui->transitionUI = cover;
    }
    Engine::UIImage* image = nullptr;
    CoreUI::TransitionUI* cover = nullptr;
};

TEST(TransitionCover, ActsOnlyOnceFullyCoveredAndStaysShown) {
    CoverFixture f;
    bool covered = false;
    // A value outside the opacity range, so an action that never ran cannot pass for one that ran
    // at opacity 0.
    float opacityAtAct = -1;
    f.ui->StartTransition(0.5f, [&] {
        covered = true;
        opacityAtAct = f.cover->opacity();
    });
    EXPECT_TRUE(f.ui->IsTransition());
    // The cover counts as a transition from the call on, while it is still fully transparent.
    EXPECT_FLOAT_EQ(f.cover->opacity(), 0);
    float last = 0;
    // The limit of 120 frames makes a cover that never completes fail at the assertion below
    // instead of looping forever.
    for (int frame = 0; frame < 120 && !covered; ++frame) {
        f.harness.Step();
        EXPECT_GE(f.cover->opacity(), last) << "never goes back";
        last = f.cover->opacity();
        if (!covered) {
            EXPECT_LT(last, 1.0f + 1e-6f);
        }
    }
    ASSERT_TRUE(covered);
    EXPECT_FLOAT_EQ(opacityAtAct, 1);
    // Nothing lifts the cover by itself: it stays up and opaque until FinishTransition is called.
    f.harness.Step(10);
    EXPECT_TRUE(f.ui->IsTransition());
    EXPECT_EQ(f.image->color(), (Engine::Color{1, 1, 1, 1}));
}

TEST(TransitionCover, AFailingActionIsLoggedAndTheCoverStillFinishes) {
    CoverFixture f;
    Testing::LogCapture log;
    f.ui->StartTransition(0.2f, [] { throw std::runtime_error("no such screen"); });
    f.harness.StepSeconds(2);
    EXPECT_FLOAT_EQ(f.cover->opacity(), 1) << "covered all the same";
    f.ui->FinishTransition(0.2f, [] { throw std::logic_error("bad argument"); });
    f.harness.StepSeconds(2);
    EXPECT_FALSE(f.ui->IsTransition()) << "and hidden once faded";
    // A fatal check, because the lines below index both entries. Each entry must name the stage
    // that failed and carry the exception's own text.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("covered"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("no such screen"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("faded"), std::string::npos) << log.errors[1];
    EXPECT_NE(log.errors[1].find("bad argument"), std::string::npos) << log.errors[1];
}

TEST(TransitionCover, FinishOnAHiddenCoverDoesNothingAtAll) {
    CoverFixture f;
    bool acted = false;
    f.ui->FinishTransition(0.35f, [&acted] { acted = true; });
    f.harness.StepSeconds(2);
    EXPECT_FALSE(acted);
    EXPECT_FALSE(f.ui->IsTransition());
}

TEST(TransitionCover, FinishUncoversThenActsThenHides) {
    CoverFixture f;
    f.ui->StartTransition(0.1f, {});
    // The fade-out is asked for only once the cover is opaque, so the run to opacity 0 starts from
    // full cover.
    ASSERT_TRUE(f.harness.StepUntil([&] { return f.cover->opacity() >= 1; }, 200));
    bool acted = false;
    f.ui->FinishTransition(0.35f, [&] {
        acted = true;
        EXPECT_FLOAT_EQ(f.cover->opacity(), 0);
        EXPECT_TRUE(f.ui->IsTransition()) << "act runs before the cover hides";
    });
    ASSERT_TRUE(f.harness.StepUntil([&] { return acted; }, 200));
    // No step is taken after the action was seen to run, so hiding has to follow it within the
    // same step.
    EXPECT_FALSE(f.ui->IsTransition());
}

TEST(TransitionCover, WithoutACoverTheActionStillRuns) {
    UIFixture f;
    bool acted = false;
    // The plain fixture has no cover assigned, so the half second is skipped and the action runs
    // inside the call.
    f.ui->StartTransition(0.5f, [&acted] { acted = true; });
    EXPECT_TRUE(acted);
}

TEST(UIManager, GuideTextIsShownInCapitalsAndHidden) {
    UIFixture f;
    Engine::GameObject* guide = Engine::GameObject::Create("Guide");
    auto* text = guide->AddComponent<Engine::Text>();
    f.ui->guideTxt = text;
    f.ui->ShowGuide("Tap and hold the nail");
    EXPECT_EQ(text->text(), "TAP AND HOLD THE NAIL");
    EXPECT_TRUE(guide->activeSelf());
    f.ui->HideGuide();
    EXPECT_FALSE(guide->activeSelf());
}

TEST(UIManager, NoAdsNoticeShowsForOneSecondAndRestartsWhenAskedAgain) {
    UIFixture f;
    Engine::GameObject* notice = Engine::GameObject::Create("NoAds");
    notice->SetActive(false);
    f.ui->noadsGO = notice;
    f.ui->ShowNoAdsAvailable();
    EXPECT_TRUE(notice->activeSelf());
    f.harness.StepSeconds(0.7f);
    // The repeat comes 0.7 s in. After another 0.7 s the first notice would have ended at 1.0 s,
    // but the second is only 0.7 s old and still shows. The last 0.4 s brings it to 1.1 s, past
    // its end.
    f.ui->ShowNoAdsAvailable();
    f.harness.StepSeconds(0.7f);
    EXPECT_TRUE(notice->activeSelf()) << "the second notice has its own second";
    f.harness.StepSeconds(0.4f);
    EXPECT_FALSE(notice->activeSelf());
}

// A popup with a panel, a backdrop and a close button.
struct PopupFixture : UIFixture {
    PopupFixture() {
        Engine::GameObject* root = Engine::GameObject::Create("Popup");
        popup = root->AddComponent<CoreUI::BasePopupController>();
        Engine::GameObject* shadow = Engine::GameObject::Create("Shadow", root->transform());
        popup->shadowImg = shadow->AddComponent<Engine::UIImage>();
        Engine::GameObject* panel = Engine::GameObject::Create("Panel", root->transform());
        // The transform is replaced before content takes its pointer and before Close is parented
        // to it, so both refer to the one the panel keeps.
        panel->ReplaceTransform<Engine::RectTransform>();
        popup->content = panel->transform();
        Engine::GameObject* close = Engine::GameObject::Create("Close", panel->transform());
        close->AddComponent<Engine::UIImage>();
        popup->closeBtn = close->AddComponent<Engine::Button>();
        root->SetActive(false);
    }
    CoreUI::BasePopupController* popup = nullptr;
};

TEST(BasePopup, ShowZoomsInOverADimmingBackdropAndIgnoresCloseWhileScaling) {
    PopupFixture f;
    f.popup->Show();
    EXPECT_TRUE(f.popup->gameObject()->activeSelf());
    EXPECT_TRUE(f.popup->IsScaling());
    EXPECT_FLOAT_EQ(f.popup->content->localScale().x, 0);
    // Pressed at scale 0 with the zoom just begun. The press is dropped rather than queued, since
    // the popup is still active after the zoom has ended.
    f.popup->closeBtn->Press();
    f.harness.StepSeconds(0.3f);
    EXPECT_TRUE(f.popup->gameObject()->activeSelf()) << "a close during the zoom is ignored";
    EXPECT_FALSE(f.popup->IsScaling());
    EXPECT_FLOAT_EQ(f.popup->content->localScale().x, 1);
    EXPECT_NEAR(f.popup->shadowImg->color().a, 0.8f, 1e-4);
    f.popup->closeBtn->Press();
    EXPECT_TRUE(f.popup->IsScaling());
    f.harness.StepSeconds(0.3f);
    EXPECT_FALSE(f.popup->gameObject()->activeSelf());
    EXPECT_NEAR(f.popup->shadowImg->color().a, 0.0f, 1e-4);
}

TEST(BasePopup, ClosePopupRunsItsActionAfterTheZoomOut) {
    PopupFixture f;
    f.popup->Show();
    f.harness.StepSeconds(0.3f);
    bool closed = false;
    f.popup->ClosePopup([&closed] { closed = true; });
    // At 0.1 s the zoom-out is still running, so the action must be pending. By 0.3 s in total it
    // has run and the popup is inactive.
    f.harness.StepSeconds(0.1f);
    EXPECT_FALSE(closed);
    f.harness.StepSeconds(0.2f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.popup->gameObject()->activeSelf());
}
