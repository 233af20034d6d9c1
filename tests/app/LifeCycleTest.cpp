// The phone's life cycle as SDL reports it, pushed as the system would push it: the background
// stops the game's frames and clock, low memory and the system's end are heard, and a lost drawing
// device or lost render targets leave every picture as it stood.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/AppEvents.h"
#include "engine/time/Time.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

void Push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A picture no two pixels of which are alike, so a rebuild that shifts, drops or mixes up a row shows.
Image Pattern(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                  static_cast<std::uint8_t>((x + y) * 3), 255});
    return image;
}

bool SamePixels(const Texture& texture, const Image& expected) {
    Image now;
    if (!texture.ReadPixels(now) || now.width() != expected.width() || now.height() != expected.height()) return false;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            const Rgba8 a = now.GetPixel(x, y), b = expected.GetPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
        }
    return true;
}

TEST(LifeCycle, TheBackgroundStopsTheGamesFramesAndClockAndTheForegroundResumesThem) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    std::vector<bool> heard;
    const AppEvents::ListenerId id = AppEvents::AddPauseListener([&](bool paused) { heard.push_back(paused); });
    harness.Step(5);

    Push(SDL_APP_WILLENTERBACKGROUND);
    harness.Step();  // the frame that hears it runs to its end
    const double time = Time::unscaledTime();
    const long long frames = Time::frameCount();
    harness.Step(30);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "sound and the stores hear it";
    EXPECT_EQ(Time::frameCount(), frames) << "no frame of the game ran";
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), time) << "the clock stood still";

    Push(SDL_APP_DIDENTERFOREGROUND);
    harness.Step(3);  // the first only hears it
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_GT(Time::frameCount(), frames);
    EXPECT_NEAR(Time::unscaledTime() - time, 2.0 / 60, 1e-4) << "back without a leap in time";
    AppEvents::RemoveListener(id);
}

TEST(LifeCycle, LowMemoryAndTheSystemsEndAreHeardAndTheEndStopsTheApp) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    int lowMemory = 0, terminating = 0;
    const AppEvents::ListenerId a = AppEvents::AddLowMemoryListener([&](bool) { ++lowMemory; });
    const AppEvents::ListenerId b = AppEvents::AddTerminatingListener([&](bool) { ++terminating; });
    Push(SDL_APP_LOWMEMORY);
    harness.Step();
    EXPECT_EQ(lowMemory, 1);
    EXPECT_FALSE(harness.app().quitting());
    Push(SDL_APP_TERMINATING);
    harness.Step();
    EXPECT_EQ(terminating, 1);
    EXPECT_TRUE(harness.app().quitting());
    AppEvents::RemoveListener(a);
    AppEvents::RemoveListener(b);
}

// Pictures made from pixels, painted into a stroke at a time, or read from a file come back as
// they stood; a render target comes back empty, to be drawn again.
TEST(LifeCycle, ALostDeviceOrLostTargetsRebuildEveryPictureAsItStood) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    Testing::TempFolder folder("life-cycle");
    const Image filePicture = Pattern(24, 18);
    const std::string file = (folder / "picture.png").string();
    ASSERT_TRUE(filePicture.SavePng(file));

    const Image pattern = Pattern(40, 30);
    auto fromPixels = Texture::FromImage(pattern, "pattern");
    // A canvas: blank, then painted a patch at a time, as the drawing canvas and scratch mask do.
    Image painting(32, 32);
    auto canvas = Texture::CreateBlank(32, 32, "canvas");
    ASSERT_TRUE(fromPixels && canvas);
    for (int stroke = 0; stroke < 4; ++stroke) {
        for (int y = stroke * 6; y < stroke * 6 + 5; ++y)
            for (int x = 3; x < 20; ++x)
                painting.SetPixel(x, y, {200, static_cast<std::uint8_t>(40 * stroke), 90, 255});
        ASSERT_TRUE(canvas->UpdatePixels(painting, 3, stroke * 6, 17, 5));
    }
    auto fromFile = TextureCache::Get().Load(file);
    ASSERT_TRUE(fromFile);
    auto target = RenderTarget::Create(16, 16);
    ASSERT_TRUE(target);
    target->Clear(Color(1, 0, 0, 1));

    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(reset == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        Testing::LogCapture log;
        Push(reset);
        harness.Step();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_TRUE(SamePixels(*fromPixels, pattern));
        EXPECT_TRUE(SamePixels(*canvas, painting)) << "the player's painting, every stroke";
        EXPECT_TRUE(SamePixels(*fromFile, filePicture));
        EXPECT_TRUE(SamePixels(*target->texture(), Image(16, 16))) << "a target is empty until drawn again";
        target->Clear(Color(1, 0, 0, 1));
    }
}

}  // namespace
