#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Random.h"

// Small formatting and arithmetic helpers shared by any screen that needs them.
class Extensions final {
public:
    Extensions() = delete;

    // Maps OldValue from [OldMin, OldMax] onto [NewMin, NewMax] (no clamping).
    static float ScaleValue(float OldValue, float OldMin, float OldMax, float NewMin, float NewMax);
    // timer / secondsToMaxDifficulty, clamped to 0..1.
    static float GetDifficultyPercent(float timer, float secondsToMaxDifficulty);
    // From min to max as the timer runs up to secondsToMaxDifficulty.
    static float ValueIncreaseOverTime(float min, float max, float timer, float secondsToMaxDifficulty);

    // The whole text as a 32-bit decimal integer; empty when it is not one (or out of range).
    static std::optional<int> ConvertStringToInt(std::string_view text);
    // Decimal with "," between groups of three digits: 1234567 gives 1,234,567.
    static std::string ConvertIntergerToString(int value);
    // Short money text: 999, 1K, 1.01K, 12.35K, 1,234.57K (hundredths of a thousand, rounded up).
    static std::string ConvertIntToMoneyStringValue(int money);
    // Minutes and seconds of a countdown, counting the started second: 0 gives 00:01, 59.5 gives
    // 01:00; negative times give 00:00 and minutes are not capped at 59.
    static std::string ConvertFloatToTimeString(float _floatValue);

    // One of `values`, uniformly, from the game's one seeded generator (so a seed replays it).
    template <class E>
    static E RandomEnumValue(std::span<const E> values) {
        return values[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(values.size())))];
    }
};
