/*
 * Checks the two halves of a coin reward: a money text that counts up or down, and a burst of
 * coins that fans out from a start point and gathers at a finish point. The counting tests step
 * frames and read the text the counter writes. The burst tests share one laid-out effect and read
 * the coins' positions and times straight after StartEffect, which sets them before a frame runs.
 * The first callback of StartEffect carries the same time, from and to that StartChangingMoney
 * takes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/database/DataBaseManager.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/rewards/RewardEffectController.h"
#include "screens/rewards/RewardEffectItem.h"
#include "tests/support/AppHarness.h"

namespace {

Engine::RectTransform* RectOn(Engine::GameObject* object) { return object->ReplaceTransform<Engine::RectTransform>(); }

struct CountCase {
    const char* name;
    int from, to, stored;
    // A tenth of the distance, 320 / 10 = 32, but at least one coin: a rise of 7 moves by 1.
    int step;  // between the values shown before the last
};

class MoneyCounting : public testing::TestWithParam<CountCase> {};

// The counter moves in about ten equal steps over the time it was given and lands on the coins
// really stored, whatever end it was told.
TEST_P(MoneyCounting, StepsEvenlyAndLandsOnTheStoredCoins) {
    const CountCase c = GetParam();
    Testing::AppHarness harness;
    auto store = Engine::PreferenceStore::InMemory();
    DataCore::DataBaseManager db;
    db.Init(*store);
    db.SetMoney(c.stored);
    Engine::GameObject* counter = Engine::GameObject::Create("Money");
    auto* money = counter->AddComponent<CoreUI::MoneyUIController>();
    money->moneyTxt = counter->AddComponent<Engine::Text>();
    // A text that is not a number marks the time before the first write; the loop must skip it, as
    // std::stoi would throw on it.
    money->moneyTxt->SetText("untouched");

    const float time = 1.0f;
    money->StartChangingMoney(time, c.from, c.to);
    std::vector<int> shown;
    int frames = 0;
    // The text is read before each step, so a value written by StartChangingMoney itself counts as
    // well. 180 frames, three seconds, bound the wait.
    for (; frames < 180; ++frames) {
        const std::string& text = money->moneyTxt->text();
        if (text != "untouched" && (shown.empty() || std::to_string(shown.back()) != text))
            shown.push_back(std::stoi(text));
        if (!shown.empty() && shown.back() == c.stored) break;
        harness.Step();
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), c.stored);
    EXPECT_EQ(shown.front(), c.from + c.step);
    // The last gap is left out, because the final value is the stored amount and may lie off the
    // grid: told 1320 with 1400 stored, the counter ends on 1400.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.step) << "value " << i;
    EXPECT_NEAR(frames / 60.0f, time, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyCounting,
                         testing::Values(CountCase{"ByThirtyTwo", 1000, 1320, 1320, 32},
                                         CountCase{"SmallRiseByOne", 5, 12, 12, 1},
                                         CountCase{"LandsOnStoredNotOnEnd", 1000, 1320, 1400, 32},
                                         CountCase{"CountsDown", 1320, 1000, 1000, -32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoneyCounter, NoChangeLeavesTheTextAlone) {
    Testing::AppHarness harness;
    Engine::GameObject* counter = Engine::GameObject::Create("Money");
    auto* money = counter->AddComponent<CoreUI::MoneyUIController>();
    money->moneyTxt = counter->AddComponent<Engine::Text>();
    money->moneyTxt->SetText("77");
    money->StartChangingMoney(1, 500, 500);
    // 90 frames are 1.5 s, past the one second asked for, so a late write would show.
    harness.Step(90);
    EXPECT_EQ(money->moneyTxt->text(), "77");
}

// A coin burst laid out on its own: 25 coins, a start and a finish point under the effect.
class CoinBurst : public testing::Test {
protected:
    void SetUp() override {
        root = Engine::GameObject::Create("Burst");
        RectOn(root)->SetSizeDelta({1080, 1920});
        effect = root->AddComponent<CoreUI::RewardEffectController>();
        Engine::GameObject* temp = Engine::GameObject::Create("Temp", root->transform());
        effect->tempRect = RectOn(temp);
        start = RectOn(Engine::GameObject::Create("Start", root->transform()));
        start->SetAnchoredPosition({0, -580});
        finish = RectOn(Engine::GameObject::Create("Finish", root->transform()));
        finish->SetAnchoredPosition({150, 860});
        for (int i = 0; i < 25; ++i) {
            Engine::GameObject* coin = Engine::GameObject::Create("Coin", root->transform());
            auto* item = coin->AddComponent<CoreUI::RewardEffectItem>();
            item->myRect = RectOn(coin);
            // Coins start hidden, and the tests on unused coins and on no increase expect the
            // effect to leave them so.
            coin->SetActive(false);
            effect->lstItem.push_back(item);
        }
    }

    Testing::AppHarness harness;
    Engine::GameObject* root = nullptr;
    CoreUI::RewardEffectController* effect = nullptr;
    Engine::RectTransform* start = nullptr;
    Engine::RectTransform* finish = nullptr;
};

// The fan: every coin between 100 and 350 from the centre, neighbours at least 120 apart in radius
// (after a coin at 300 only [100, 180] is left), and 20 to 28 degrees apart in angle from a start
// below 180 degrees.
TEST_F(CoinBurst, SpreadsTheCoinsInAnIrregularFan) {
    // The 40 seeds restart the same effect without stepping a frame, so each StartEffect has to
    // lay all 25 coins out afresh.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        effect->StartEffect(1000, 1320, start, finish, 25, {}, {});
        float lastRadius = -1;
        double lastAngle = -1;
        for (std::size_t k = 0; k < effect->lstItem.size(); ++k) {
            const CoreUI::RewardEffectItem* coin = effect->lstItem[k];
            const float r = coin->pos1.Length();
            EXPECT_GE(r, 100.0f - 0.01f) << "seed " << seed << " coin " << k;
            EXPECT_LE(r, 350.0f + 0.01f) << "seed " << seed << " coin " << k;
            double angle = std::atan2(coin->pos1.y, coin->pos1.x) * 180.0 / M_PI;
            if (k == 0) {
                EXPECT_GE(angle, -0.01);
                EXPECT_LT(angle, 179.01);
            } else {
                EXPECT_GE(std::abs(r - lastRadius), 120.0f - 0.01f) << "seed " << seed << " coin " << k;
                // From beyond 230 another 120 outwards would pass 350, so the next coin has to lie
                // further in.
                if (lastRadius > 230) {
                    EXPECT_LE(r, lastRadius - 120 + 0.01f);
                }
                // atan2 jumps from 180 to -180 degrees, so the difference is brought back into 0
                // to 360: from 170 to -166 is -336, plus 720 is 384, and the remainder is 24.
                double step = std::fmod(angle - lastAngle + 720.0, 360.0);
                EXPECT_GE(step, 20.0 - 0.01) << "seed " << seed << " coin " << k;
                EXPECT_LE(step, 28.0 + 0.01) << "seed " << seed << " coin " << k;
            }
            lastRadius = r;
            lastAngle = angle;
            EXPECT_EQ(coin->pos2, (Engine::Vec2{150, 860}));
            // A coin at (0, 100) is 680 from the start and so takes 1.7 s out; its way to the
            // finish, about 775, takes about 0.35 s.
            EXPECT_NEAR(coin->time1, Engine::Vec2::Distance({0, -580}, coin->pos1) * 0.0025f, 1e-4f);
            EXPECT_NEAR(coin->time2, Engine::Vec2::Distance({150, 860}, coin->pos1) * 0.00045f, 1e-4f);
            EXPECT_GE(coin->delayTime, 0.05f);
            EXPECT_LE(coin->delayTime, 0.12f);
        }
    }
}

// The count starts with the first arrival and is given the time until the last; the completion
// comes with the last and hides the effect. Coins beyond the amount asked for stay hidden.
TEST_F(CoinBurst, CountsFromTheFirstArrivalAndCompletesAtTheLast) {
    Engine::Random::Seed(3);
    float countTime = -1;
    // A frame of -1 means not called yet. The callbacks capture frame by reference and so record
    // the frame being stepped when they run.
    int countFrom = 0, countTo = 0, countFrame = -1, doneFrame = -1, frame = 0;
    effect->StartEffect(
        1000, 1320, start, finish, 20,
        [&](float time, int from, int to) {
            countTime = time;
            countFrom = from;
            countTo = to;
            countFrame = frame;
        },
        [&] { doneFrame = frame; });
    float first = 1e9f, last = 0;
    for (std::size_t k = 0; k < effect->lstItem.size(); ++k) {
        const CoreUI::RewardEffectItem* coin = effect->lstItem[k];
        if (k >= 20) {
            EXPECT_FALSE(coin->gameObject()->activeSelf()) << "coin " << k;
            continue;
        }
        const float arrival = coin->GetDelayTime() + coin->GetTime1() + coin->GetTime2();
        first = std::min(first, arrival);
        last = std::max(last, arrival);
    }
    EXPECT_TRUE(root->activeSelf());
    for (; frame < 400 && doneFrame < 0; ++frame) harness.Step();
    ASSERT_GE(countFrame, 0);
    ASSERT_GE(doneFrame, 0);
    EXPECT_EQ(countFrom, 1000);
    EXPECT_EQ(countTo, 1320);
    EXPECT_NEAR(countTime, last - first, 1e-4f);
    // frame is raised after Step, so a callback in the first step records 0; the 2.5 frames of
    // slack absorb that and the rounding to whole frames.
    EXPECT_NEAR(countFrame / 60.0f, first, 2.5f / 60);
    EXPECT_NEAR(doneFrame / 60.0f, last, 2.5f / 60);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(CoinBurst, NoIncreaseFliesNothingAndRunsNeitherAction) {
    int acted = 0;
    effect->StartEffect(
        1320, 1320, start, finish, 25, [&](float, int, int) { ++acted; }, [&] { ++acted; });
    // Four seconds outlast the slowest flight the fan allows, under 0.12 + 2.33 + 0.56 = 3.01 s,
    // so a coin or callback set off by mistake would show.
    harness.Step(240);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(acted, 0);
    for (const CoreUI::RewardEffectItem* coin : effect->lstItem) EXPECT_FALSE(coin->gameObject()->activeSelf());
}

}  // namespace
