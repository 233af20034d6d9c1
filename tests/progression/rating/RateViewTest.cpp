#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "progression/rating/RateView.h"
#include "sdk/HX_Data.h"
#include "tests/screens/grading/GradingGame.h"

namespace {

using GameplayTest::BootedGame;

RateView* Prompt() { return BootedGame::UI()->rateView.Get(); }

bool Open() { return Prompt() && Prompt()->gameObject()->activeSelf(); }

// The prompt opened as the grading screen opens it, once it has zoomed in; every URL it asks for
// is kept instead of opened.
class RatingPrompt {
public:
    RatingPrompt() {
        if (!game.ok) return;
        previous = Engine::Url::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        BootedGame::UI()->SpawnRateView();
        ok = game.h().StepUntil([] { return Open() && !Prompt()->IsScaling(); }, 60);
    }
    ~RatingPrompt() { Engine::Url::SetLauncher(previous); }

    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const Engine::GameObject* star : Prompt()->_stars) lit.push_back(star->activeSelf());
        return lit;
    }

    BootedGame game;
    std::vector<std::string> opened;
    Engine::Url::Launcher previous;
    bool ok = false;
};

struct StarCase {
    const char* name;
    int star;  // 0 for the first
    std::vector<bool> lit;
    bool staysOpen;
};

class RatingStars : public ::testing::TestWithParam<StarCase> {};

// A star lights itself and the ones before it. Fewer than five close the prompt; five open the
// store page and leave the prompt up for its close button.
TEST_P(RatingStars, LightUpToTheTappedStarAndOnlyFiveOpenTheStore) {
    const StarCase c = GetParam();
    RatingPrompt prompt;
    ASSERT_TRUE(prompt.ok);
    EXPECT_EQ(prompt.Lit(), std::vector<bool>(5, false)) << "no star lit on opening";
    // The desktop shows the layout of the Android build.
    EXPECT_TRUE(Prompt()->_isAndroid);
    EXPECT_TRUE(Prompt()->_androidLayout->activeSelf());
    EXPECT_FALSE(Prompt()->_iosLayout->activeSelf());
    EXPECT_EQ(DataCore::DataBaseManager::Instance()->GetRateViewStatus(), 1) << "shown counts at once";
    ASSERT_EQ(Prompt()->starBtns.size(), 5u);

    Prompt()->starBtns[static_cast<std::size_t>(c.star)]->Press();
    EXPECT_EQ(prompt.Lit(), c.lit);
    EXPECT_EQ(Prompt()->View().Figure("lit"), c.star + 1);
    EXPECT_TRUE(CoreSound::SoundManager::Instance()->CheckPlayingSound("UI"));
    prompt.game.h().StepSeconds(0.5f);
    EXPECT_EQ(Open(), c.staysOpen);
    if (c.staysOpen) {
        EXPECT_EQ(prompt.opened, std::vector<std::string>{RateView::StoreLink()});
        EXPECT_EQ(prompt.Lit(), c.lit) << "the five stars stay lit";
        GradingTest::GradingGame::Shoot("rating-prompt");
    } else {
        EXPECT_TRUE(prompt.opened.empty()) << prompt.opened.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, RatingStars,
                         ::testing::Values(StarCase{"One", 0, {true, false, false, false, false}, false},
                                           StarCase{"Three", 2, {true, true, true, false, false}, false},
                                           StarCase{"Four", 3, {true, true, true, true, false}, false},
                                           StarCase{"Five", 4, {true, true, true, true, true}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The store page comes from the settings' package identifier; on the desktop the web page of the
// settings stands in for the store's own link, which nothing here opens.
TEST(RatingPromptStore, TheLinkIsBuiltFromTheSettings) {
    RateView::SetStorePage("com.example.game", "");
    EXPECT_EQ(RateView::StoreLink(), "market://details?id=com.example.game");
    RateView::SetStorePage("com.example.game", "https://example.com/store/com.example.game");
    EXPECT_EQ(RateView::StoreLink(), "https://example.com/store/com.example.game");
    RateView::SetStorePage("", "https://example.com/store");
    EXPECT_EQ(RateView::StoreLink(), "") << "no package, no page";
    BootedGame game;  // the game's own settings
    ASSERT_TRUE(game.ok);
    EXPECT_NE(RateView::StoreLink().find("com.halcyra.pinaveli"), std::string::npos) << RateView::StoreLink();
}

// The close button clicks like every button and closes the prompt, which still counts as shown.
TEST(RatingPromptClose, ClicksAndClosesWithoutARating) {
    RatingPrompt prompt;
    ASSERT_TRUE(prompt.ok);
    CoreSound::SoundManager::Instance()->StopAllSound();
    Prompt()->closeBtn->Press();
    EXPECT_TRUE(CoreSound::SoundManager::Instance()->CheckPlayingSound("UI"));
    prompt.game.h().StepSeconds(0.5f);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(prompt.opened.empty());
    EXPECT_EQ(DataCore::DataBaseManager::Instance()->GetRateViewStatus(), 1);
}

// The grading screen offers the prompt once the served count reaches the remote setting, and never
// again after it has been shown, whether or not the player rated.
TEST(RatingPromptGrading, IsOfferedOnceAndNeverReturns) {
    GradingTest::GradingGame grading;
    ASSERT_TRUE(grading.game.ok);
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    const int location = HalcyraSDK::HX_Data::GetIntData("rating_location");
    ASSERT_GE(location, 2);
    ASSERT_TRUE(HalcyraSDK::HX_Data::GetBoolData("rating_popup"));
    db->SetTotalCustomer(location - 2);  // this customer is one short of it
    ASSERT_TRUE(grading.Reach(false, {GamePlay::CustomerRequestType::None, -1}));
    grading.game.h().Step(3);
    EXPECT_FALSE(Open()) << "not yet offered; served " << db->GetTotalCustomer();
    EXPECT_EQ(db->GetRateViewStatus(), 0);

    EXPECT_EQ(db->GetTotalCustomer(), location - 1);
    ASSERT_TRUE(grading.Reach(false, {GamePlay::CustomerRequestType::None, -1}));
    ASSERT_TRUE(grading.game.h().StepUntil([] { return Open() && !Prompt()->IsScaling(); }, 60));
    EXPECT_EQ(db->GetRateViewStatus(), 1);
    Prompt()->closeBtn->Press();
    grading.game.h().StepSeconds(0.5f);
    EXPECT_FALSE(Open());

    ASSERT_TRUE(grading.Reach(false, {GamePlay::CustomerRequestType::None, -1}));
    grading.game.h().Step(30);
    EXPECT_FALSE(Open()) << "shown once means never again";
}

}  // namespace
