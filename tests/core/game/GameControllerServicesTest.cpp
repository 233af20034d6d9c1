/*
 * Exercises the parts of GameController that touch files and pictures: screenshot paths, saving
 * and exporting screenshots, and loading sprites into renderers and UI images. The fixture points
 * every folder the engine uses here into the test's temporary folder and polls streaming reads
 * once per frame, so an asynchronous load moves on only when the harness steps. Tests that need
 * real textures open a small headless renderer and are skipped where none can be opened. Failures
 * are observed through the captured log, the unchanged target and the call-back count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/game/GameController.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UIImage.h"
#include "tests/core/game/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace GameTest {
namespace {

using Testing::LogCapture;

// Reads the file in binary mode so no byte is translated on the way in. A file that cannot be
// opened gives an empty vector, which is why the export is checked for existence before its bytes
// are compared.
std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks for the text anywhere within each captured line, so a test can name just the path and need
// not fix the wording of the message.
bool Mentions(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

class GameServicesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The roots are set after the base SetUp and all lie under the same temporary folder, so
        // nothing a test saves or exports ends up in the user's real folders.
        Engine::DataFolder::SetOverride(root / "data");
        Engine::PhotoGallery::SetRootOverride(root / "gallery");
        Engine::StreamingAssets::SetRoot(root / "StreamingAssets");
        Engine::ResourceStore::SetRoot(root / "Resources");
        // The application delivers streaming reads at the start of each frame; so does this loop.
        harness.loop.AddHook(Engine::FramePhase::Events, [] { Engine::StreamingAssets::Poll(); });
    }
    void TearDown() override {
        // Cached textures are dropped while the renderer is still open, because the graphics are
        // closed only later, in the destructor.
        Engine::TextureCache::Get().Clear();
        Engine::DataFolder::SetOverride({});
        Engine::PhotoGallery::SetRootOverride({});
        GameFixture::TearDown();
    }
    // A picture file for the loaders; no window is needed to write one.
    void WritePicture(const fs::path& file, int width, int height) const {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(Engine::Image(width, height, {200, 120, 160, 255}).SavePng(file.string()));
    }
    // The result is kept in graphicsOpen as well as returned, so a test that skips because opening
    // failed does not make the destructor close graphics that never opened.
    bool OpenGraphics() {
        Engine::GraphicsOptions options;
        options.headless = true;
        options.width = 108;
        options.height = 192;
        graphicsOpen = Engine::Graphics::Open(options);
        return graphicsOpen;
    }
    // The destructor runs after TearDown, so the texture cache and the engine state have been
    // cleared by the time the renderer goes away.
    ~GameServicesTest() override {
        if (graphicsOpen) Engine::Graphics::Close();
    }
    bool graphicsOpen = false;
};

TEST_F(GameServicesTest, ScreenshotPathsLiveInTheDataFolderAndMakeTheirFolder) {
    // generic_string uses forward slashes on every platform, which matches the separators in the
    // paths GameController returns.
    const std::string data = (root / "data").generic_string();
    // The folder must be absent first; otherwise the later check would not prove that asking for
    // the path is what creates it.
    EXPECT_FALSE(fs::exists(root / "data/Screenshots"));
    EXPECT_EQ(GameController::GetScreenshotPath(7), data + "/Screenshots/screenshot_7.jpg");
    EXPECT_TRUE(fs::is_directory(root / "data/Screenshots"));
    EXPECT_EQ(GameController::GetThumbnailPath(12), data + "/Thumbnails/screenshot_12.jpg");
    EXPECT_TRUE(fs::is_directory(root / "data/Thumbnails"));
}

TEST_F(GameServicesTest, AScreenshotIsWrittenAsJpegAndExportedToTheAlbum) {
    ASSERT_TRUE(game->SaveTexturesToJpg(Engine::Image(64, 32, {10, 200, 30, 255}), 3));
    const fs::path shot = root / "data/Screenshots/screenshot_3.jpg";
    auto reread = Engine::Image::LoadJpg(shot.string());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->width(), 64);

    ASSERT_TRUE(game->SaveToGallery(3));
    const fs::path exported = root / "gallery/Pinaveli/PinaveliScreenshot3.jpg";
    ASSERT_TRUE(fs::exists(exported));
    EXPECT_EQ(Bytes(exported), Bytes(shot)) << "the gallery gets the screenshot's bytes as they are";

    // Saving again under the same id replaces the file.
    ASSERT_TRUE(game->SaveTexturesToJpg(Engine::Image(16, 16, {0, 0, 0, 255}), 3));
    // The first image was 64 wide, so reading 16 shows that the second save took its place.
    EXPECT_EQ(Engine::Image::LoadJpg(shot.string())->width(), 16);
}

TEST_F(GameServicesTest, ExportingAMissingScreenshotSaysWhichFile) {
    LogCapture log;
    EXPECT_FALSE(game->SaveToGallery(9));
    EXPECT_TRUE(Mentions(log, "screenshot_9.jpg"));
    // A failed export must not leave a file behind in the album either.
    EXPECT_FALSE(fs::exists(root / "gallery/Pinaveli/PinaveliScreenshot9.jpg"));
}

TEST_F(GameServicesTest, AMissingPictureLeavesTheTargetAndSkipsTheCallBack) {
    // A sprite with no texture is enough here: the test only compares pointers to see whether the
    // target was changed, so it needs no renderer.
    const auto original = Engine::Sprite::Create(nullptr);
    auto* renderer = Engine::GameObject::Create("Hand")->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(original);
    auto* image = Engine::GameObject::Create("Icon")->AddComponent<Engine::UIImage>();
    image->SetSprite(original);
    int calls = 0;
    LogCapture log;

    // The four calls cover both sources, streaming and resources, with both kinds of target, the
    // world renderer and the UI image. None of these files was written.
    game->LoadImageStreamingAssets(renderer, "Hand/9/Finger.png", [&] { ++calls; });
    game->LoadImageStreamingAssets(image, "FullForms/4.png", [&] { ++calls; });
    game->LoadImageResources(renderer, "Accessories/3/3", [&] { ++calls; });
    game->LoadImageResources(image, "SmallForms/2", [&] { ++calls; });
    // The frames give the failed reads time to be delivered. Without them the zero call count
    // would prove nothing about the streaming loads.
    harness.Step(10);

    EXPECT_EQ(renderer->sprite(), original);
    EXPECT_EQ(image->sprite(), original);
    EXPECT_EQ(calls, 0);
    for (const char* path : {"Hand/9/Finger.png", "FullForms/4.png", "Accessories/3/3", "SmallForms/2"})
        EXPECT_TRUE(Mentions(log, path)) << path;
}

TEST_F(GameServicesTest, ALoadedPictureShowsWholeAndCentredThenCallsBack) {
    if (!OpenGraphics()) GTEST_SKIP() << "no renderer on this machine";
    // The streaming file is requested by its full name, while the resource is requested below as
    // Accessories/3/3, without the .png. The two sizes differ, so a picture that landed on the
    // wrong target would show in the rectangles.
    WritePicture(root / "StreamingAssets/Hand/2/Finger.png", 40, 20);
    WritePicture(root / "Resources/Accessories/3/3.png", 8, 6);
    auto* renderer = Engine::GameObject::Create("Hand")->AddComponent<Engine::SpriteRenderer>();
    auto* image = Engine::GameObject::Create("Accessory")->AddComponent<Engine::UIImage>();
    int streamed = 0, loaded = 0;

    game->LoadImageStreamingAssets(renderer, "Hand/2/Finger.png", [&] {
        ++streamed;
        EXPECT_NE(renderer->sprite(), nullptr) << "the call-back runs after the picture is shown";
    });
    game->LoadImageResources(image, "Accessories/3/3", [&] { ++loaded; });
    EXPECT_EQ(renderer->sprite(), nullptr) << "a load never completes inside the call";
    // The two loads finish independently of each other, so the loop runs until each call-back has
    // counted once.
    ASSERT_TRUE(harness.StepUntil([&] { return streamed == 1 && loaded == 1; }, 30));

    const auto& sprite = renderer->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 40, 20}));
    EXPECT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_EQ(sprite->pivot().y, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->rect().width, 8);
    // Further frames check that a finished load does not call back a second time.
    harness.Step(5);
    EXPECT_EQ(streamed, 1);
    EXPECT_EQ(loaded, 1);

    // Released pictures go with ReleaseMemory; one still shown stays.
    image->SetSprite(nullptr);
    // The size is taken after the UI image lets go of its picture. A drop of exactly one then
    // shows that the unused accessory was still cached until ReleaseMemory ran, and that the
    // finger picture, which the renderer still shows, was kept.
    const std::size_t before = Engine::TextureCache::Get().size();
    GameController::ReleaseMemory();
    EXPECT_EQ(Engine::TextureCache::Get().size(), before - 1);
}

TEST_F(GameServicesTest, ATargetDestroyedBeforeThePictureArrivesIsSkipped) {
    if (!OpenGraphics()) GTEST_SKIP() << "no renderer on this machine";
    WritePicture(root / "StreamingAssets/Drill/1/Base.png", 4, 4);
    Engine::GameObject* drill = Engine::GameObject::Create("Drill");
    int calls = 0;
    // The load is started while the renderer is alive, and its object is destroyed before any
    // frame runs, so the picture arrives for a target that no longer exists. The call-back must
    // then be dropped too, since it may use that target.
    game->LoadImageStreamingAssets(drill->AddComponent<Engine::SpriteRenderer>(), "Drill/1/Base.png", [&] { ++calls; });
    // The read arrives in the next frame, before a deferred destroy would take effect.
    Engine::GameObject::DestroyImmediate(drill);
    harness.Step(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(GameServicesTest, AThrowingCallBackIsSwallowed) {
    if (!OpenGraphics()) GTEST_SKIP() << "no renderer on this machine";
    WritePicture(root / "Resources/Files/1.png", 4, 4);
    auto* renderer = Engine::GameObject::Create("File")->AddComponent<Engine::SpriteRenderer>();
    LogCapture log;
    // An exception that escaped the load would end the frame loop. Instead it becomes a single
    // error holding both the asset path and the exception's text, and the picture stays because it
    // was set before the call-back ran.
    game->LoadImageResources(renderer, "Files/1", [] { throw std::runtime_error("screen bug"); });
    harness.Step(3);
    EXPECT_NE(renderer->sprite(), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'Files/1'"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("screen bug"), std::string::npos) << log.errors[0];
}

TEST_F(GameServicesTest, LoadSpriteByPathReadsAScreenshotNow) {
    if (!OpenGraphics()) GTEST_SKIP() << "no renderer on this machine";
    ASSERT_TRUE(game->SaveTexturesToJpg(Engine::Image(30, 50, {90, 90, 200, 255}), 1));
    // No frame is stepped between the call and the checks, so the sprite has to be complete when
    // the function returns, unlike the loads above.
    const auto sprite = GameController::LoadSpriteByPath(GameController::GetScreenshotPath(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 30, 50}));
    // The capture starts after the successful load, so it holds only what the missing file causes:
    // a null sprite and a line naming the file.
    LogCapture log;
    EXPECT_EQ(GameController::LoadSpriteByPath((root / "nothing.jpg").string()), nullptr);
    EXPECT_TRUE(Mentions(log, "nothing.jpg"));
}

}  // namespace
}  // namespace GameTest
