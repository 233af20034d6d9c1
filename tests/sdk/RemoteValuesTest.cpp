#include <gtest/gtest.h>
#include <sys/stat.h>

#include "sdk/RemoteConfigData.h"
#include "sdk/services/RemoteConfigService.h"
#include "tests/sdk/SdkFixture.h"

namespace SdkTest {
namespace {

using HalcyraSDK::Services::RemoteConfigService;

class RemoteValues : public SdkFixture {
protected:
    // One fetch and activation, as the start-up chain runs them; false when no answer came.
    bool FetchAndActivate() {
        bool answered = false;
        RemoteConfigService::FetchAsync(0, [&] { RemoteConfigService::ActivateAsync([&](bool) { answered = true; }); });
        return StepUntil([&] { return answered; }, 5);
    }
    void WriteText(const std::string& text) { std::ofstream(folder / "remote-config.json", std::ios::binary) << text; }
};

// What stood at remote-config.json once froze the game (a FIFO), or was read as if it were values.
// Now the fetch fails at once with one error naming the file, and answers like a fetch offline.
TEST_F(RemoteValues, AFileThatCannotBeUsedFailsTheFetchWithOneErrorEvenWhenFetchedTwice) {
    const struct {
        const char* name;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo((folder / "remote-config.json").c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [&] { std::filesystem::create_directories(folder / "remote-config.json"); }, "is a folder"},
        {"oversized", [&] { WriteText("{\"pad\": \"" + std::string(1 << 20, ' ') + "\"}"); },
         "more than the 1 MB allowed"},
        {"broken", [&] { WriteText("{\n  \"ads_interval\": \n"); }, "line 3"},
        {"a list", [&] { WriteText("[1, 2]"); }, "the top level: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "remote-config.json");
        RemoteConfigService::Reset();
        c.make();
        log.lines.clear();
        ASSERT_TRUE(FetchAndActivate());
        EXPECT_EQ(RemoteConfigService::Info().lastFetchStatus, RemoteConfigService::FetchStatus::Failure);
        ASSERT_TRUE(FetchAndActivate());
        ASSERT_EQ(log.Count("remote values"), 1);
        const std::string error = log.Find("remote values");
        EXPECT_NE(error.find("remote-config.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A value the game cannot hold is not delivered: the key keeps its default, and the file and key
// are named. 2^64 - 1 was once delivered as -1.
TEST_F(RemoteValues, NumbersOutOfRangeAreRefusedByKeyAndTheRestArrive) {
    RemoteConfigService::SetDefaults({{"ads_interval", "30"}, {"rating_location", "2"}});
    WriteText(
        "{\n  \"ads_interval\": 18446744073709551615,\n  \"rating_location\": 4,\n  \"big\": "
        "9223372036854775807,\n"
        "  \"far\": 1e300\n}");
    ASSERT_TRUE(FetchAndActivate());
    ASSERT_TRUE(FetchAndActivate());
    EXPECT_EQ(RemoteConfigService::GetValue("ads_interval").source, RemoteConfigService::ValueSource::Default);
    EXPECT_EQ(RemoteConfigService::GetValue("ads_interval").LongValue(), 30);
    EXPECT_EQ(RemoteConfigService::GetValue("rating_location").LongValue(), 4);
    EXPECT_EQ(RemoteConfigService::GetValue("big").LongValue(), std::numeric_limits<long long>::max());
    EXPECT_EQ(RemoteConfigService::GetValue("far").LongValue(), std::numeric_limits<long long>::max())
        << "a double past the range of long long stops at its end";
    ASSERT_EQ(log.Count("remote values"), 1);
    EXPECT_NE(log.Find("remote values")
                  .find("file remote-config.json: key 'ads_interval': the integer 18446744073709551615 "
                        "does not fit in 64 bits (line 2); ignored"),
              std::string::npos)
        << log.Find("remote values");
}

}  // namespace
}  // namespace SdkTest

namespace SdkTest {
namespace {

// Texts read as numbers the way the standard conversions read them: leading blanks skipped, the
// number ending where its digits do, and 0 for a text that holds none or one out of range.
TEST(RemoteNumbers, TextsReadAsNumbersOrZero) {
    const struct {
        const char* text;
        int asInt;
        double asDouble;
    } cases[] = {
        {"12", 12, 12},
        {"  -7", -7, -7},
        {"30s", 30, 30},
        {"2.5", 2, 2.5},
        {"", 0, 0},
        {"ten", 0, 0},
        {"99999999999", 0, 99999999999.0},
        {"1e400", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HalcyraSDK::RemoteConfigData data;
        data.DefaultValue = c.text;
        EXPECT_EQ(data.DefaultInt(), c.asInt);
        RemoteConfigService::Value value;
        value.text = c.text;
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.asDouble);
    }
}

}  // namespace
}  // namespace SdkTest
