/*
 * Covers three pieces of startup: the animated loading caption, the SystemCheck component with its
 * no-internet dialog and frame-rate overlay, and the reading of settings files. The components run
 * on an AppHarness, where a step is one frame of a virtual clock at 60 a second, so elapsed times
 * are exact frame counts. The settings cases need no harness: Apply takes a file name, its JSON
 * text and the settings so far, returns the merged settings and adds any complaints to a list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "startup/LoadingText.h"
#include "startup/NativeUtils.h"
#include "startup/StartupSettings.h"
#include "startup/SystemCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/AppHarness.h"

TEST(LoadingCaption, CyclesItsDotsInCapitalsEveryFifthOfASecond) {
    Testing::AppHarness harness;
    Engine::GameObject* caption = Engine::GameObject::Create("Caption");
    // The object stays inactive until its text is linked, because enabling it writes the caption
    // straight away; the first entry in the list below is read before any frame has run.
    caption->SetActive(false);
    auto* text = caption->AddComponent<Engine::Text>();
    caption->AddComponent<CoreUI::LoadingText>()->loadingTxt = text;
    caption->SetActive(true);
    std::vector<std::string> seen{text->text()};
    for (int i = 0; i < 6; ++i) {
        harness.Step(12);  // 0.2 s
        seen.push_back(text->text());
    }
    // One entry from enabling and one after each of six steps of 0.2 s. The plain caption comes
    // twice at the start, at 0 and 0.2 s, so the first dot appears at 0.4 s; three dots stand at
    // 0.8 s, and at 1.0 s the cycle is back to none.
    const std::vector<std::string> expected{"LOADING",    "LOADING", "LOADING.", "LOADING..",
                                            "LOADING...", "LOADING", "LOADING."};
    EXPECT_EQ(seen, expected);
    // The caption shows one dot at this point, so a plain caption after enabling proves that the
    // cycle was reset and not merely resumed.
    caption->SetActive(false);
    caption->SetActive(true);
    EXPECT_EQ(text->text(), "LOADING") << "enabling again starts over";
    // 23 frames are about 0.383 s, the last frame before the first dot; the 24th completes 0.4 s.
    harness.Step(23);
    EXPECT_EQ(text->text(), "LOADING") << "for the first 0.4 s";
    harness.Step();
    EXPECT_EQ(text->text(), "LOADING.");
}

TEST(SystemCheck, TheNoInternetDialogFollowsReachabilityInTheSameFrame) {
    Testing::AppHarness harness;
    Engine::GameObject* dialog = Engine::GameObject::Create("NoInternet");
    dialog->SetActive(false);
    auto* check = Engine::GameObject::Create("SystemCheck")->AddComponent<SystemCheck>();
    check->_internetDailog = dialog;
    // No frame has run yet: the component makes itself the shared instance as soon as it is added
    // to an active object.
    EXPECT_EQ(SystemCheck::instance.Get(), check);

    // Exactly one step follows each change, so a dialog that lagged a frame behind the
    // reachability would fail.
    Engine::Reachability::Set(Engine::NetworkReachability::NotReachable);
    harness.Step();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(check->IsConnectInternet());
    Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    harness.Step();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(check->IsConnectInternet());
    Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    harness.Step();
    EXPECT_FALSE(dialog->activeSelf()) << "carrier data is internet too";
}

TEST(SystemCheck, TheOverlayMeasuresTheFrameRateOnceASecond) {
    Testing::AppHarness harness;
    Engine::GameObject* object = Engine::GameObject::Create("SystemCheck");
    // Kept inactive until the switch below is set, so that the component is first enabled with the
    // overlay already asked for.
    object->SetActive(false);
    auto* check = object->AddComponent<SystemCheck>();
    check->_showFPS = true;
    object->SetActive(true);
    // Slightly more than one second, so that one whole measuring period has ended and a second has
    // not.
    harness.StepSeconds(1.1f);
    EXPECT_EQ(check->_fps, "FPS: 60") << "the virtual clock runs at 60";
    ASSERT_NE(harness.Find("FPSOverlay"), nullptr);
    // The live frame statistics come along; the frame buffer at least is a resident texture.
    EXPECT_THAT(check->_frameFigures, testing::ContainsRegex("\n[1-9][0-9]* textures"));
}

TEST(SystemCheck, DesktopIsNoMobileDeviceAndHasNoWifiSettings) {
    Testing::AppHarness harness;
    auto* check = Engine::GameObject::Create("SystemCheck")->AddComponent<SystemCheck>();
    EXPECT_FALSE(check->IsMobileDevice());
    EXPECT_EQ(check->platformDevice, Engine::CurrentRuntimePlatform());
    // The capture starts after the component exists, so only lines logged from here on count
    // towards the single one expected.
    Testing::LogCapture log;
    check->GoToWifiSetting();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("Wi-Fi settings are not available"), std::string::npos);
}

struct SettingsCase {
    const char* name;
    const char* text;
    // Without a value, the file does not decide the reachability, which is different from a file
    // that says the network is not reachable.
    std::optional<Engine::NetworkReachability> reachability;
    bool showFPS;
    const char* error;  // a part of the one error expected, or "" for none
};

class StartupSettingsFiles : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StartupSettingsFiles, ReadReachabilityAndTheOverlaySwitch) {
    const SettingsCase& c = GetParam();
    Testing::LogCapture log;
    std::vector<std::string> errors;
    // The settings so far are passed as defaults, so whatever differs from the defaults in the
    // result was read from this text.
    const Pinaveli::StartupSettings s = Pinaveli::StartupSettings::Apply("game.json", c.text, {}, &errors);
    EXPECT_EQ(s.reachability, c.reachability);
    EXPECT_EQ(s.showFPS, c.showFPS);
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(errors.empty());
    } else {
        // Exactly one complaint may be raised for one mistake. It must contain the expected
        // fragment and also the file's name, so that a player with several settings files knows
        // which to open.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("game.json"), std::string::npos) << errors[0];
    }
}

using Engine::NetworkReachability;
// Reachability can be given as a yes or no, where true counts as a local area network, or by name.
// In the faulty cases the settings keep their defaults. The texts with line breaks place the
// mistake on a known line: in WrongType the bad value is on the third, which the message has to
// report.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartupSettingsFiles,
    ::testing::Values(
        SettingsCase{"Empty", "{}", std::nullopt, false, ""},
        SettingsCase{"Offline", R"({"services": {"internetReachable": false}})", NetworkReachability::NotReachable,
                     false, ""},
        SettingsCase{"Online", R"({"services": {"internetReachable": true}})",
                     NetworkReachability::ReachableViaLocalAreaNetwork, false, ""},
        SettingsCase{"ByName", R"({"services": {"reachability": "carrier"}})",
                     NetworkReachability::ReachableViaCarrierDataNetwork, false, ""},
        SettingsCase{"Overlay", R"({"debug": {"showFPS": true}})", std::nullopt, true, ""},
        SettingsCase{"WrongType", "{\n  \"debug\": {\n    \"showFPS\": \"yes\"\n  }\n}", std::nullopt, false,
                     "key 'debug.showFPS': expected true or false (line 3)"},
        SettingsCase{"UnknownName", R"({"services": {"reachability": "modem"}})", std::nullopt, false,
                     "services.reachability"},
        SettingsCase{"Broken", "{\"debug\": ", std::nullopt, false, "line 1"},
        // Once ignored without a word: each is now one warning naming the file and the key.
        SettingsCase{"TopLevelArray", "[{\"debug\": {\"showFPS\": true}}]", std::nullopt, false,
                     "the top level: expected an object of settings sections"},
        SettingsCase{"MisspeltSection", "{\n  \"debg\": {\"showFPS\": true}\n}", std::nullopt, false,
                     "key 'debg': unknown section; ignored (expected services, debug, store, sdk or "
                     "contentDir) (line 2)"},
        SettingsCase{"MisspeltKey", "{\"services\": {\"internetReachble\": false}}", std::nullopt, false,
                     "key 'services.internetReachble': unknown key"},
        SettingsCase{"SectionNotAnObject", "{\"debug\": true}", std::nullopt, false, "key 'debug': expected an object"},
        SettingsCase{"StorePackageNotAString", "{\"store\": {\"packageId\": 7}}", std::nullopt, false,
                     "key 'store.packageId': expected a string"},
        SettingsCase{"MisspeltStoreKey", "{\"store\": {\"pakageId\": \"x\"}}", std::nullopt, false,
                     "key 'store.pakageId': unknown key"},
        SettingsCase{"EverySection",
                     R"({"store": {"packageId": "x"}, "sdk": {}, "contentDir": "c", "debug": {"showFPS": true}})",
                     std::nullopt, true, ""}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// The store's identity for the rating prompt; a later file overrides an earlier one key by key.
TEST(StartupSettingsStore, ReadsThePackageAndThePage) {
    Pinaveli::StartupSettings s = Pinaveli::StartupSettings::Apply(
        "content.json", R"({"store": {"packageId": "com.example.a", "pageUrl": "https://example.com/a"}})", {});
    // The first result goes in as the base of the second. The later file names only the package,
    // so the package is replaced and the page address from the first file survives.
    s = Pinaveli::StartupSettings::Apply("mine.json", R"({"store": {"packageId": "com.example.b"}})", s);
    EXPECT_EQ(s.packageId, "com.example.b");
    EXPECT_EQ(s.pageUrl, "https://example.com/a");
}
