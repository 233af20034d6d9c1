#include "engine/assets/JsonNumber.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using Engine::JsonNumber;

// Every reader of JSON numbers goes through these, so the edges of each type are checked once here:
// the value as written in a file, and what each type makes of it (empty: refused with a reason).
struct NumberCase {
    const char* text;
    std::optional<int> asInt;
    std::optional<std::int64_t> asInt64;
    std::optional<float> asFloat;
    std::optional<double> asDouble;
};

const NumberCase CASES[] = {
    {"7", 7, 7, 7.0f, 7.0},
    {"-2147483648", std::numeric_limits<int>::min(), -2147483648LL, -2147483648.0f, -2147483648.0},
    {"2147483648", std::nullopt, 2147483648LL, 2147483648.0f, 2147483648.0},
    {"9223372036854775807", std::nullopt, std::numeric_limits<std::int64_t>::max(), 9223372036854775807.0f,
     9223372036854775807.0},
    // Once stored as -1: above the signed 64-bit range.
    {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.0f, 18446744073709551615.0},
    {"-9223372036854775809", std::nullopt, std::nullopt, -9223372036854775809.0f, -9223372036854775809.0},
    {"1.5", std::nullopt, std::nullopt, 1.5f, 1.5},
    {"3.0", std::nullopt, std::nullopt, 3.0f, 3.0},
    {"3.4e38", std::nullopt, std::nullopt, 3.4e38f, 3.4e38},
    // Once infinity as a float, and a latency that never ended.
    {"1e300", std::nullopt, std::nullopt, std::nullopt, 1e300},
    {"-1e39", std::nullopt, std::nullopt, std::nullopt, -1e39},
    {"\"5\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
};

TEST(JsonNumber, EachTypeTakesWhatItHoldsAndRefusesTheRestWithAReason) {
    for (const NumberCase& c : CASES) {
        SCOPED_TRACE(c.text);
        const nlohmann::json value = nlohmann::json::parse(c.text);
        auto check = [&](const auto& got, const auto& expected, const std::string& why) {
            EXPECT_EQ(got, expected);
            EXPECT_EQ(why.empty(), expected.has_value()) << why;
        };
        std::string why;
        check(JsonNumber::Int(value, why), c.asInt, why);
        why.clear();
        check(JsonNumber::Int64(value, why), c.asInt64, why);
        why.clear();
        check(JsonNumber::Float(value, why), c.asFloat, why);
        why.clear();
        check(JsonNumber::Double(value, why), c.asDouble, why);
    }
}

TEST(JsonNumber, TheReasonQuotesTheNumberAndTheType) {
    std::string why;
    JsonNumber::Int64(nlohmann::json::parse("18446744073709551615"), why);
    EXPECT_EQ(why, "the integer 18446744073709551615 does not fit in 64 bits");
    JsonNumber::Float(nlohmann::json::parse("1e300"), why);
    EXPECT_EQ(why, "the number 1e+300 is out of range for a float");
    JsonNumber::Double(nlohmann::json(std::numeric_limits<double>::infinity()), why);
    EXPECT_NE(why.find("out of range"), std::string::npos);
}

}  // namespace
