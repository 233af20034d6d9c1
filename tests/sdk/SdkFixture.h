#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/time/Time.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/HX_Data.h"
#include "sdk/SDKHost.h"
#include "sdk/SDKSetup.h"
#include "sdk/services/EventLog.h"
#include "sdk/services/SdkSettings.h"
#include "tests/support/CoreHarness.h"
#include "tests/support/TempFolder.h"

namespace SdkTest {

// Collects the engine's log for a test and keeps stderr quiet.
class LogLines {
public:
    // The listener captures `this`, so the object must stay in place until the destructor puts the
    // earlier listener back.
    LogLines() {
        Engine::Log::SetQuiet(true);
        previous = Engine::Log::SetListener([this](Engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogLines() {
        Engine::Log::SetListener(previous);
        Engine::Log::SetQuiet(false);
    }
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.text.find(text) != std::string::npos;
        return n;
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    // Gives the first match in logging order. An empty result means no match, so a test that
    // depends on one checks Count first.
    std::string Find(const std::string& text) const {
        for (const auto& l : lines)
            if (l.text.find(text) != std::string::npos) return l.text;
        return "";
    }
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    Engine::Log::Listener previous;
};

// One line of <data folder>/analytics/events.jsonl.
struct Event {
    std::string service;
    std::string name;
    nlohmann::json params;
    double t = 0;
};

// The SDK on the engine core with a virtual clock, a fresh data folder, an in-memory preference
// store, the build tree's resource store and quick services (0.1 s latency, 1 s advertisements).
class SdkFixture : public testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Testing::CoreHarness>();
        Engine::AppEvents::Reset();
        HalcyraSDK::SDKSetup::ResetAll();
        // Parameterised test names hold a '/', so the folder is named by the shared helper instead.
        temp = std::make_unique<Testing::TempFolder>("sdk");
        folder = temp->path;
        Engine::DataFolder::SetOverride(folder);
        Engine::ResourceStore::SetRoot(std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources");
        prefs = Engine::PreferenceStore::InMemory();
        HalcyraSDK::HX_Data::SetPreferenceStore(prefs.get());
        settings.ads.latencySeconds = 0.1f;
        settings.ads.lengthSeconds = 1;
        settings.consent.latencySeconds = 0.1f;
        settings.remoteConfig.latencySeconds = 0.1f;
        settings.analytics.latencySeconds = 0.1f;
        settings.ids.mediationAppKey = "test-app-key";
        settings.ids.bannerAdUnitId = "test-banner-unit";
        settings.ids.appOpenAdUnitId = "test-app-open-unit";
        HalcyraSDK::Services::SdkSettings::Set(settings);
        // A loading screen stand-in: up until the SDK releases it. A release that respects the
        // minimum time ends it once that much game time has passed and no app-open advertisement
        // covers it, as the real screen does.
        HalcyraSDK::SDKHost::SetLoadingQuery([this] {
            if (minTimeRelease && Engine::Time::time() >= LOADING_MIN_SECONDS && !LaunchAdOnScreen()) {
                minTimeRelease = false;
                loading = false;
            }
            return loading;
        });
        HalcyraSDK::SDKHost::onReleaseLoading().Add([this](bool waitMinTime) {
            releases.push_back(waitMinTime);
            if (waitMinTime) {
                minTimeRelease = true;
            } else {
                loading = false;
            }
        });
        HalcyraSDK::SDKHost::SetNoAdsNotice([this] { ++notices; });
    }

    void TearDown() override {
        harness.reset();  // the world goes first, then the SDK's statics
        HalcyraSDK::SDKSetup::ResetAll();
        HalcyraSDK::HX_Data::SetPreferenceStore(nullptr);
        Engine::AppEvents::Reset();
        Engine::DataFolder::SetOverride({});
        temp.reset();
    }

    // Applies `settings` (after a test changed them).
    void UseSettings() { HalcyraSDK::Services::SdkSettings::Set(settings); }

    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // A second call replaces the whole file, and keys left out are gone from it.
    void WriteRemoteValues(const nlohmann::json& values) {
        std::ofstream(folder / "remote-config.json") << values.dump(2);
    }

    void Install() { HalcyraSDK::SDKSetup::Install(settings, prefs.get()); }

    void Step(int frames = 1) { harness->Step(frames); }
    // Rounds to the nearest frame at 60 a second: 0.03 s gives 1.8 + 0.5, cut to 2 frames.
    void StepSeconds(float seconds) { harness->Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool StepUntil(const std::function<bool()>& predicate, float maxSeconds = 10) {
        return harness->StepUntil(predicate, static_cast<int>(maxSeconds * 60));
    }

    // Reads the file anew on each call. A missing file gives an empty list, because getline fails
    // at once; a line that is not JSON throws and fails the test.
    std::vector<Event> Events() const {
        std::vector<Event> out;
        std::ifstream in(HalcyraSDK::Services::EventLog::File());
        std::string line;
        while (std::getline(in, line)) {
            const nlohmann::json j = nlohmann::json::parse(line);
            out.push_back({j["service"], j["name"], j["params"], j["t"]});
        }
        return out;
    }
    int CountEvents(const std::string& service, const std::string& name) const {
        int n = 0;
        for (const Event& e : Events()) n += e.service == service && e.name == name;
        return n;
    }

    std::unique_ptr<Testing::CoreHarness> harness;
    std::unique_ptr<Testing::TempFolder> temp;
    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> prefs;
    HalcyraSDK::Services::SdkSettings settings;
    LogLines log;
    static constexpr double LOADING_MIN_SECONDS = 2.5;
    static bool LaunchAdOnScreen() {
        const AppOpenAdManager* launchAd = AppOpenAdManager::Instance();
        return launchAd && launchAd->onScreen();
    }

    bool loading = true;
    bool minTimeRelease = false;
    std::vector<bool> releases;
    int notices = 0;
};

}  // namespace SdkTest
