/*
 * Checks the helpers in Extensions that format, parse, scale and pick values, mostly through
 * tables that pair an input with its expected result and place the cases at the edges of each
 * rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "core/data/CustomerRequestType.h"
#include "core/util/Extensions.h"

namespace {

TEST(Extensions, GroupsIntegersByThousands) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {2147483647, "2,147,483,647"},
        // Below 1000, negatives included, the text is plain.
        {-1000, "-1000"},
        {-1234567, "-1234567"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(Extensions::ConvertIntergerToString(value), text) << value;
}

// Amounts from 1000 up are divided by 1000 and rounded up to two decimals, with trailing zeros
// dropped: 1234 is 1.234 and gives 1.24K, 1500 gives 1.5K. Rounding can carry, so 999999 becomes
// 1,000K.
TEST(Extensions, FormatsMoneyInThousands) {
    const std::pair<int, const char*> cases[] = {
        {999, "999"},
        {1000, "1K"},
        {1001, "1.01K"},
        {1234, "1.24K"},
        {1500, "1.5K"},
        {12345, "12.35K"},
        {1234567, "1,234.57K"},
        {0, "0"},
        {-5000, "-5000"},
        {1010, "1.01K"},
        {1009, "1.01K"},
        {1050, "1.05K"},
        {10000, "10K"},
        {999999, "1,000K"},
        // 1100 / 1000 * 100 comes out a hair above 110 in doubles; it must not round up to 1.11K.
        {1100, "1.1K"},
        {4100, "4.1K"},
        {2147483647, "2,147,483.65K"},
    };
    for (auto [money, text] : cases) EXPECT_EQ(Extensions::ConvertIntToMoneyStringValue(money), text) << money;
}

// The seconds are truncated and then one is added: 59.5 becomes 59, then 60, shown as 01:00.
// Results below zero show as 00:00, and minutes run on past 59 instead of turning into hours.
TEST(Extensions, FormatsTimeAsMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:01"},
        {59.5f, "01:00"},
        {599.0f, "10:00"},
        {3599.0f, "60:00"},
        {-1.0f, "00:00"},
        {9.99f, "00:10"},
        {60.0f, "01:01"},
        {598.0f, "09:59"},
        {3600.0f, "60:01"},
        {5999.0f, "100:00"},
        // Truncation is toward zero, so a time just below zero still shows its started second.
        {-0.5f, "00:01"},
        {-2.0f, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(Extensions::ConvertFloatToTimeString(seconds), text) << seconds;
}

TEST(Extensions, ParsesWholeDecimalIntegersOnly) {
    EXPECT_EQ(Extensions::ConvertStringToInt("42"), 42);
    EXPECT_EQ(Extensions::ConvertStringToInt("-17"), -17);
    EXPECT_EQ(Extensions::ConvertStringToInt("+5"), 5);
    EXPECT_EQ(Extensions::ConvertStringToInt("2147483647"), 2147483647);
    // The whole text must be a number that fits an int. 2147483648 is one too large, and a sign
    // alone, a leading space or a trailing letter is rejected as well.
    for (const char* bad : {"", "abc", "12x", " 12", "1.5", "2147483648", "-", "+"})
        EXPECT_EQ(Extensions::ConvertStringToInt(bad), std::nullopt) << '"' << bad << '"';
}

TEST(Extensions, ScalesAndRampsValues) {
    EXPECT_FLOAT_EQ(Extensions::ScaleValue(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(Extensions::ScaleValue(-5, 0, 10, 0, 1), -0.5f);  // not clamped
    // An output range may run downwards: 2 is halfway from 0 to 4, so the result is halfway from
    // 10 to 0.
    EXPECT_FLOAT_EQ(Extensions::ScaleValue(2, 0, 4, 10, 0), 5);
    EXPECT_FLOAT_EQ(Extensions::GetDifficultyPercent(3, 12), 0.25f);
    EXPECT_FLOAT_EQ(Extensions::GetDifficultyPercent(30, 12), 1);
    EXPECT_FLOAT_EQ(Extensions::GetDifficultyPercent(-3, 12), 0);
    // Half of the time has passed, so half of the rise from 2 to 6 is added. Past the end, at 50
    // of 10, the value stays at 6.
    EXPECT_FLOAT_EQ(Extensions::ValueIncreaseOverTime(2, 6, 5, 10), 4);
    EXPECT_FLOAT_EQ(Extensions::ValueIncreaseOverTime(2, 6, 50, 10), 6);
}

TEST(Extensions, RandomEnumValueReachesEveryValueAndReplaysFromTheSeed) {
    using GamePlay::CustomerRequestType;
    std::set<CustomerRequestType> seen;
    // A fixed seed makes the 200 draws the same on every run, so the check that each value turns
    // up cannot fail by chance. Seeding again below must replay the same sequence.
    Engine::Random::Seed(5);
    std::vector<CustomerRequestType> first;
    for (int i = 0; i < 200; ++i)
        first.push_back(Extensions::RandomEnumValue<CustomerRequestType>(GamePlay::ALL_CUSTOMER_REQUEST_TYPES));
    seen.insert(first.begin(), first.end());
    EXPECT_EQ(seen.size(), GamePlay::ALL_CUSTOMER_REQUEST_TYPES.size());
    Engine::Random::Seed(5);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(Extensions::RandomEnumValue<CustomerRequestType>(GamePlay::ALL_CUSTOMER_REQUEST_TYPES), first[i]);
}

}  // namespace
