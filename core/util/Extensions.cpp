/*
 * Maps and ramps numbers, parses integers and builds short texts for counts, money and countdowns.
 * Each function works from its arguments alone, so calls may come in any order. The ramp rests on
 * the clamped percentage, and the money text reuses the digit grouping for its whole thousands.
 */
#include "core/util/Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// OldMin and OldMax must differ, as their difference is the divisor. 5 in 0..10 mapped onto
// 100..200 gives 5 * 100 / 10 + 100 = 150.
float Extensions::ScaleValue(float OldValue, float OldMin, float OldMax, float NewMin, float NewMax) {
    return (OldValue - OldMin) * (NewMax - NewMin) / (OldMax - OldMin) + NewMin;
}

float Extensions::GetDifficultyPercent(float timer, float secondsToMaxDifficulty) {
    return std::clamp(timer / secondsToMaxDifficulty, 0.0f, 1.0f);
}

float Extensions::ValueIncreaseOverTime(float min, float max, float timer, float secondsToMaxDifficulty) {
    const float t = GetDifficultyPercent(timer, secondsToMaxDifficulty);
    return min + (max - min) * t;
}

std::optional<int> Extensions::ConvertStringToInt(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (!text.empty() && *begin == '+') ++begin;  // "+5" is a number too
    int value = 0;
    // Parsing may stop early without an error, as in "12a", so the stop position is checked as
    // well.
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string Extensions::ConvertIntergerToString(int value) {
    std::string digits = std::to_string(value);
    // Negative values leave here too, ungrouped, so the loop never meets a minus sign.
    if (value < 1000) return digits;
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    int inGroup = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // The comma waits for a fourth digit, so 123456 gets no leading one.
        if (inGroup == 3) {
            grouped.push_back(',');
            inGroup = 0;
        }
        grouped.push_back(*it);
        ++inGroup;
    }
    return {grouped.rbegin(), grouped.rend()};
}

std::string Extensions::ConvertIntToMoneyStringValue(int money) {
    if (money < 1000) return std::to_string(money);
    // Hundredths of a thousand, rounded up; a speck of floating-point noise is not a fraction.
    const double hundredths = static_cast<double>(money) / 1000.0 * 100.0;
    const double whole = std::floor(hundredths);
    const long long c = static_cast<long long>(hundredths - whole < 1e-7 ? whole : whole + 1);
    const int integerPart = static_cast<int>(c / 100);
    std::string decimals = std::to_string(c % 100);
    // 1050 leaves a remainder of 5; without the padding it would read 1.5K, not 1.05K.
    if (decimals.size() < 2) decimals.insert(decimals.begin(), '0');
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    std::string text = ConvertIntergerToString(integerPart);
    if (!decimals.empty()) text += "." + decimals;
    return text + "K";
}

std::string Extensions::ConvertFloatToTimeString(float _floatValue) {
    // NaN would slip past the t <= 0 test and reach the integer cast, which is undefined for it.
    if (std::isnan(_floatValue)) return "00:00";
    // The second that has started counts, so a countdown never shows 00:00 while time remains.
    const double t = std::trunc(static_cast<double>(_floatValue)) + 1.0;
    if (t <= 0) return "00:00";
    const long long whole = static_cast<long long>(std::min(t, 1e15));  // infinity stays printable
    const long long minutes = whole / 60;
    const long long seconds = (whole % 3600) % 60;
    std::string text = (whole < 600 ? "0" : "") + std::to_string(minutes) + ":";
    if (seconds < 10) text += "0";
    return text + std::to_string(seconds);
}
