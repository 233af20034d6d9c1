/*
 * Shows the rewarded advertisement and the consent form in the full application and answers them
 * by taps at screen positions, so layout and hit areas are tested along with the logic. SetUp
 * points the data folder at a temporary place, resets the SDK and shortens the service delays
 * before it creates the harness; TearDown undoes this in reverse. Each test also saves a picture
 * of its overlay, and the advertisement test checks the brightness of two pixels in it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "sdk/SDKSetup.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/ConsentService.h"
#include "sdk/services/MediationService.h"
#include "sdk/services/SdkSettings.h"
#include "tests/support/AppHarness.h"

namespace SdkTest {
namespace {

using HalcyraSDK::Services::AdOverlay;
using HalcyraSDK::Services::ConsentService;
using HalcyraSDK::Services::MediationService;
using Settings = HalcyraSDK::Services::SdkSettings;

// The overlays drawn by the real application, headless at 1080 x 1920, operated by taps.
class OverlayScreens : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's data.
        folder = std::filesystem::temp_directory_path() / ("pinaveli-sdk-screens-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::DataFolder::SetOverride(folder);
        HalcyraSDK::SDKSetup::ResetAll();
        Settings s;
        s.ads.latencySeconds = 0.1f;
        s.ads.lengthSeconds = 3;
        s.consent.latencySeconds = 0.1f;
        s.consent.inRegion = true;
        s.consent.remember = false;
        // The settings are global and are replaced before the application exists, so it does not
        // start with the default delays.
        Settings::Set(s);
        harness = std::make_unique<Testing::AppHarness>();
        ASSERT_TRUE(harness->ok());
    }
    void TearDown() override {
        // The application goes first, while its data folder is still there. The folder is deleted
        // last, after the override no longer points to it.
        harness.reset();
        HalcyraSDK::SDKSetup::ResetAll();
        Engine::DataFolder::SetOverride({});
        std::filesystem::remove_all(folder);
    }
    // Captures the last frame into the build tree's screens folder; returns it for pixel checks.
    Engine::Image Capture(const std::string& name) {
        Engine::Image image;
        EXPECT_TRUE(Engine::Graphics::CaptureScreen(image));
        // Relative to the working directory, so where the pictures end up depends on where the
        // test is started.
        const std::filesystem::path out = std::filesystem::current_path() / "screens";
        std::filesystem::create_directories(out);
        EXPECT_TRUE(image.SavePng((out / name).string()));
        return image;
    }
    static float Brightness(const Engine::Image& image, int x, int yFromTop) {
        const Engine::Rgba8 p = image.GetPixel(x, yFromTop);
        // The mean of the three channels scaled to 0 to 1. A grey of 51 gives 153 / 765 = 0.2, the
        // limit for the darkened backdrop.
        return (p.r + p.g + p.b) / (3.0f * 255);
    }

    std::filesystem::path folder;
    std::unique_ptr<Testing::AppHarness> harness;
};

TEST_F(OverlayScreens, ARewardedAdvertisementCoversTheGameAndCanBeClosedAfterItsCountdown) {
    MediationService::Init("screens");
    ASSERT_TRUE(harness->StepUntil([] { return MediationService::IsRewardedVideoAvailable(); }));
    bool rewarded = false;
    MediationService::Events().rewardedRewarded.Add([&](const auto&) { rewarded = true; });
    MediationService::ShowRewardedVideo();
    harness->StepSeconds(1);
    const Engine::Image shot = Capture("sdk-rewarded-advertisement.png");
    EXPECT_LT(Brightness(shot, 20, 20), 0.2f);    // the backdrop darkens the game
    EXPECT_GT(Brightness(shot, 130, 960), 0.8f);  // the card, beside its picture

    // Heights are written as an offset from the middle of the 1920 screen, so this is y = 420. The
    // same spot is tapped again after the countdown, which makes time the only difference.
    harness->Tap({540, 960 - 540});  // where the close button will be: not there yet
    harness->Step(2);
    ASSERT_NE(AdOverlay::Current(), nullptr);
    // Together with the first second this passes the 3 s length set in SetUp, so the countdown
    // must be over.
    harness->StepSeconds(2.5f);
    ASSERT_TRUE(AdOverlay::Current()->countdownOver());
    harness->Tap({540, 960 - 540});
    harness->StepSeconds(0.5f);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_TRUE(rewarded);
}

TEST_F(OverlayScreens, TheConsentFormIsAnsweredByATap) {
    // The consent state has to be updated before a form can be required. The 0.5 s leave room for
    // the 0.1 s latency.
    ConsentService::Update({}, [](auto) {});
    harness->StepSeconds(0.5f);
    bool done = false;
    ConsentService::LoadAndShowConsentFormIfRequired([&](auto) { done = true; });
    harness->StepSeconds(0.5f);
    ASSERT_NE(ConsentService::ShownForm(), nullptr);
    Capture("sdk-consent-form.png");
    harness->Tap({540, 960 - 430});  // Decline
    harness->StepSeconds(0.3f);
    // Declining also completes the call: the call-back runs and the form goes away, while
    // requesting advertisements stays forbidden.
    EXPECT_TRUE(done);
    EXPECT_FALSE(ConsentService::CanRequestAds());
    EXPECT_EQ(ConsentService::ShownForm(), nullptr);
}

}  // namespace
}  // namespace SdkTest
