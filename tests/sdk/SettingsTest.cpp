/*
 * Checks three readers of the SDK's configuration: the settings JSON with its fallbacks, the
 * authored list of remote keys, and the HX_Data getters that answer from the cache or from that
 * list. The settings tests hand Settings::Apply a text and a fallback object, then compare the
 * returned settings, the collected errors and the log. The list tests load the authored list or
 * parse a small one with a bad entry. The getter test writes straight into the fixture's
 * preference store without calling Install, so the cache holds just what the test put there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "sdk/HX_Data.h"
#include "sdk/HX_RemoteConfig.h"
#include "sdk/services/SdkSettings.h"
#include "tests/sdk/SdkFixture.h"

namespace SdkTest {
namespace {

using Settings = HalcyraSDK::Services::SdkSettings;

TEST(SdkSettingsFile, TheShippedDefaultsAreCompleteAndStartOutsideTheConsentRegion) {
    LogLines log;
    const Settings s = Settings::Load(std::filesystem::path(PINAVELI_SOURCE_DIR) / "sdk" / "sdk-settings.json", {});
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    EXPECT_FALSE(s.consent.inRegion);
    EXPECT_FALSE(s.ids.mediationAppKey.empty());
    EXPECT_FALSE(s.ids.bannerAdUnitId.empty());
    EXPECT_FALSE(s.ids.appOpenAdUnitId.empty());
    EXPECT_EQ(s.ads.autoFinish, Settings::AutoFinish::Off);
}

TEST(SdkSettingsFile, BadValuesNameFileKeyAndLineAndKeepTheFallback) {
    LogLines log;
    std::vector<std::string> errors;
    // The line breaks matter: "latencySeconds" stands on the fourth line of this text, and the
    // first message below quotes that number.
    const std::string text =
        "{\n  \"sdk\": {\n    \"ads\": {\n      \"latencySeconds\": \"soon\",\n      \"autoFinish\": \"maybe\"\n    "
        "},\n"
        "    \"consent\": { \"inRegion\": true }\n  }\n}\n";
    const Settings s = Settings::Apply("settings.json", text, Settings{}, false, &errors);
    // An ASSERT, because the entries are indexed right after it and a shorter list would be read
    // past its end.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "file settings.json: key 'sdk.ads.latencySeconds': expected a number >= 0 (line 4); using 0.5");
    EXPECT_NE(errors[1].find("key 'sdk.ads.autoFinish'"), std::string::npos);
    EXPECT_NE(errors[1].find("using off"), std::string::npos);
    EXPECT_FLOAT_EQ(s.ads.latencySeconds, 0.5f);
    EXPECT_TRUE(s.consent.inRegion);  // the good key still applies
    // Both messages reach the log as well as the list, so a caller that passes no list can still
    // find them there.
    EXPECT_EQ(log.Count("file settings.json"), 2);
}

// The same text goes through Apply twice. With the fourth argument false the absent keys are
// silent, since an override file names only what it changes; with true each absence counts as an
// error. The last part shows that text which is not JSON gives one error naming the file.
TEST(SdkSettingsFile, MissingKeysAreErrorsOnlyInTheDefaultsFile) {
    LogLines log;
    std::vector<std::string> errors;
    Settings::Apply("settings.json", R"({"sdk": {"ads": {"lengthSeconds": 2}}})", Settings{}, false, &errors);
    EXPECT_TRUE(errors.empty());
    Settings::Apply("sdk-settings.json", R"({"sdk": {"ads": {"lengthSeconds": 2}}})", Settings{}, true, &errors);
    EXPECT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("file sdk-settings.json: key 'sdk.ids.mediationAppKey': missing"), std::string::npos);
    // Cleared so that the count below concerns the broken text alone.
    errors.clear();
    Settings::Apply("settings.json", "{ broken", Settings{}, false, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings.json"), std::string::npos);
}

// Overrides the game's settings file gets wrong: each is one message naming the file and the key,
// and the value keeps its fallback. A latency of 1e300 once became infinity: the answer never came.
TEST(SdkSettingsFile, OverridesOutOfRangeMisspeltOrMisshapenAreReportedOnceEach) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // "" when nothing is wrong
        // Not looked at when `message` is empty, because the loop moves on before comparing it.
        Engine::LogLevel level;
    };
    // The rows cover refused values, which log an Error, and misplaced or unknown keys, which log
    // a Warning. 1e300 is a valid JSON number but lies far past the largest float, about 3.4e38,
    // while 2^64 - 1 as revenue passes without a message.
    const Case cases[] = {
        {"latency beyond a float", R"({"sdk": {"remoteConfig": {"latencySeconds": 1e300}}})",
         "file settings.json: key 'sdk.remoteConfig.latencySeconds': the number 1e+300 is out of range for a "
         "float (line 1); using 0.5",
         Engine::LogLevel::Error},
        {"revenue beyond 64 bits is still a number",
         R"({"sdk": {"ads": {"revenuePerImpression": 18446744073709551615}}})", "", Engine::LogLevel::Log},
        {"negative length", R"({"sdk": {"ads": {"lengthSeconds": -1}}})",
         "key 'sdk.ads.lengthSeconds': expected a number >= 0", Engine::LogLevel::Error},
        {"sdk is a list", R"({"sdk": []})",
         "file settings.json: key 'sdk': expected an object of SDK settings (line 1); the file's SDK "
         "overrides are ignored",
         Engine::LogLevel::Warning},
        {"misspelt key", "{\"sdk\": {\"ads\": {\n  \"latncySeconds\": 2}}}",
         "file settings.json: key 'sdk.ads.latncySeconds': unknown key; ignored (line 2)", Engine::LogLevel::Warning},
        {"misspelt section", R"({"sdk": {"add": {}}})", "key 'sdk.add': unknown key", Engine::LogLevel::Warning},
        {"no sdk section at all", R"({"debug": {}})", "", Engine::LogLevel::Log},
        {"a top level that is no object is the whole file's reader's to report", "[1, 2]", "", Engine::LogLevel::Log},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        std::vector<std::string> errors;
        const Settings s = Settings::Apply("settings.json", c.text, Settings{}, false, &errors);
        // No row supplies a usable value for these two settings, so both must equal the fallback
        // whatever else the row gets wrong.
        EXPECT_FLOAT_EQ(s.remoteConfig.latencySeconds, 0.5f);
        EXPECT_FLOAT_EQ(s.ads.lengthSeconds, Settings{}.ads.lengthSeconds);
        // A first character of zero means an empty message: the row expects silence in both the
        // list and the log.
        if (!*c.message) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        // The list and the log must each hold exactly one entry, so a mistake reported twice fails
        // here.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, c.level);
    }
}

// Guards the keys by name and type. A key that is missing or has another type fails; additional
// keys in the list do not.
TEST(RemoteConfigList, TheAuthoredListHasEveryKeyWithItsType) {
    Engine::ResourceStore::SetRoot(std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources");
    const auto list = HalcyraSDK::HX_RemoteConfig::Load();
    ASSERT_TRUE(list.has_value());
    using T = HalcyraSDK::RemoteConfigData::DATA_TYPE;
    const std::pair<const char*, T> keys[] = {{"show_collapsible_banner", T::BOOLEAN},
                                              {"show_open_ads", T::BOOLEAN},
                                              {"show_open_ads_first_open", T::BOOLEAN},
                                              {"collapsible_banner_reload_time", T::NUMBER},
                                              {"ads_interval", T::NUMBER},
                                              {"resume_ads", T::BOOLEAN},
                                              {"rating_popup", T::BOOLEAN},
                                              {"rating_location", T::NUMBER}};
    for (auto [key, type] : keys) {
        const auto* data = list->Find(key);
        // Must stop the test on null, because the next line dereferences the pointer.
        ASSERT_NE(data, nullptr) << key;
        EXPECT_EQ(data->Type, type) << key;
    }
}

TEST(RemoteConfigList, ABadEntryIsSkippedWithAnErrorNamingIt) {
    LogLines log;
    const auto list =
        HalcyraSDK::HX_RemoteConfig::Parse("RemoteConfigData.json",
                                           "{\"_data\": [\n {\"VariableName\": \"a\", \"Type\": 0, \"DefaultValue\": "
                                           "\"3\"},\n {\"VariableName\": \"b\", \"Type\": 7}\n]}");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->Data().size(), 1u);
    EXPECT_TRUE(log.Has("file RemoteConfigData.json: key '_data[1].Type'"));
    EXPECT_TRUE(log.Has("(line 3)"));
}

// The readers: cached value, else the authored default; unlisted keys warn.
class RemoteReaders : public SdkFixture {};

TEST_F(RemoteReaders, ReadTheCacheThenTheDefaultAndWarnForUnlistedKeys) {
    using HalcyraSDK::HX_Data;
    // The number comes from the content file. Changing the default there means changing it here
    // and in the start-up tests too.
    EXPECT_EQ(HX_Data::GetIntData("ads_interval"), 45);  // authored default
    EXPECT_TRUE(HX_Data::GetBoolData("resume_ads"));
    EXPECT_FALSE(HX_Data::GetBoolData("show_open_ads_first_open"));
    // Values are cached under the bare key names, and booleans are stored as integers.
    prefs->SetInt("ads_interval", 30);
    prefs->SetInt("resume_ads", 0);
    EXPECT_EQ(HX_Data::GetIntData("ads_interval"), 30);
    EXPECT_FALSE(HX_Data::GetBoolData("resume_ads"));
    prefs->SetInt("resume_ads", 2);  // only 1 is true
    EXPECT_FALSE(HX_Data::GetBoolData("resume_ads"));

    // A key that is not in the list reads as 0, false or an empty string, and each read warns
    // again: "nope" is asked for twice and so is counted twice below.
    EXPECT_EQ(HX_Data::GetIntData("draw_theme"), 0);
    EXPECT_FALSE(HX_Data::GetBoolData("nope"));
    EXPECT_EQ(HX_Data::GetStringData("nope"), "");
    EXPECT_EQ(log.Count("====> Halcyra SDK: Fetching Remote Config Data Key draw_theme not found!"), 1);
    EXPECT_EQ(log.Count("Fetching Remote Config Data Key nope not found!"), 2);
    EXPECT_EQ(log.lines.back().level, Engine::LogLevel::Warning);
}

}  // namespace
}  // namespace SdkTest
