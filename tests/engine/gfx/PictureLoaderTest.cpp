// Pictures decoded on workers: the size is known at once, the pixels arrive in a later Poll in the
// order they were asked for, and nothing is drawn in their place meanwhile.
#include <gtest/gtest.h>

#include <webp/encode.h>

#include <fstream>
#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/gfx/PictureHeader.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/TextureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace Engine;
using namespace GfxTest;
using Testing::LogCapture;
using Testing::TempFolder;

namespace {

std::vector<std::uint8_t> Png(const Image& image) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(image.EncodePng(bytes));
    return bytes;
}

std::vector<std::uint8_t> Jpg(const Image& image) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(image.EncodeJpg(bytes, 90));
    return bytes;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lossless, lossy, and lossy with alpha (which starts with the extended header).
std::vector<std::uint8_t> Webp(const Image& image, bool lossless) {
    std::uint8_t* out = nullptr;
    const int stride = image.width() * 4;
    const std::size_t size = lossless
                                 ? WebPEncodeLosslessRGBA(image.data(), image.width(), image.height(), stride, &out)
                                 : WebPEncodeRGBA(image.data(), image.width(), image.height(), stride, 80, &out);
    std::vector<std::uint8_t> bytes(out, out + size);
    WebPFree(out);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

TEST(PictureHeader, ReadsTheSizeOfWebpPngAndJpegWithoutDecoding) {
    const std::vector<std::uint8_t> png = Png(Image(300, 7, {1, 2, 3, 255}));
    const std::vector<std::uint8_t> jpg = Jpg(Image(33, 1025, {1, 2, 3, 255}));
    const std::vector<std::uint8_t> lossless = Webp(Image(1080, 3, {1, 2, 3, 40}), true);
    const std::vector<std::uint8_t> lossy = Webp(Image(17, 1920, {1, 2, 3, 255}), false);
    const std::vector<std::uint8_t> lossyAlpha = Webp(Image(640, 2, {1, 2, 3, 40}), false);
    std::vector<std::uint8_t> zeroWide = png;
    zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int width, height;  // 0: no size
    };
    const Case cases[] = {
        {"PNG", png, 300, 7},
        {"PNG header alone", {png.begin(), png.begin() + 24}, 300, 7},
        {"PNG cut inside its header", {png.begin(), png.begin() + 20}, 0, 0},
        {"PNG of no width", zeroWide, 0, 0},
        {"JPEG", jpg, 33, 1025},
        {"lossless WebP", lossless, 1080, 3},
        {"lossy WebP", lossy, 17, 1920},
        {"lossy WebP with alpha", lossyAlpha, 640, 2},
        {"WebP cut inside its header", {lossless.begin(), lossless.begin() + 22}, 0, 0},
        {"JPEG cut before its frame header", {jpg.begin(), jpg.begin() + 4}, 0, 0},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, 0, 0},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PictureHeader> header = PictureHeader::Read(c.bytes);
        ASSERT_EQ(header.has_value(), c.width > 0);
        if (!header) continue;
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

class PictureLoaderTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        PictureLoader::Get().SetWorkers(2);
        PictureLoader::Get().SetWaitForDecodes(true);
    }
    void TearDown() override {
        PictureLoader::Get().Stop();
        PictureLoader::Get().SetWorkers(0);
        PictureLoader::Get().SetUploadBudget(PictureLoader::DEFAULT_UPLOAD_BUDGET);
        TextureCache::Get().Clear();
        RendererTest::TearDown();
    }

    std::filesystem::path Picture(const char* name, int w, int h, Rgba8 colour) {
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(Image(w, h, colour).SavePng(file.string()));
        return file;
    }

    TempFolder folder{"picture-loader"};
};

TEST_P(PictureLoaderTest, ALoadAnswersAtOnceWithTheSizeAndThePixelsFollowInTheNextPoll) {
    const int resident = Texture::ResidentCount();
    auto texture = TextureCache::Get().Load(Picture("red.png", 40, 20, RED).string());
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->pending());
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 20);
    EXPECT_EQ(Texture::ResidentCount(), resident) << "nothing on the renderer before the pixels";

    AddSprite("red", Sprite::Create(texture), {0, 0, 0});
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::lastSpritesDrawn(), 0) << "a picture on its way is drawn as nothing";

    PictureLoader::Get().Poll();
    EXPECT_FALSE(texture->pending());
    EXPECT_FALSE(texture->failed());
    EXPECT_EQ(PictureLoader::Get().Pending(), 0u);
    EXPECT_EQ(Texture::ResidentCount(), resident + 1);
    const Image frame = Frame();
    EXPECT_EQ(Graphics::lastSpritesDrawn(), 1);
    EXPECT_PIXEL(frame, WIDTH / 2, HEIGHT / 2, RED);
}

TEST_P(PictureLoaderTest, PicturesArriveInTheOrderAskedForWithinTheUploadBudget) {
    const std::vector<std::filesystem::path> files = {Picture("a.png", 64, 64, RED), Picture("b.png", 8, 8, GREEN),
                                                      Picture("c.png", 64, 64, BLUE)};
    // One 64 x 64 picture's bytes: the small one may ride along with the first, the third waits.
    PictureLoader::Get().SetUploadBudget(64 * 64 * 4 + 8 * 8 * 4);
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& file : files) textures.push_back(TextureCache::Get().Load(file.string()));
    const auto arrived = [&] {
        std::string state;
        for (const auto& t : textures) state += t->pending() ? '.' : '+';
        return state;
    };
    EXPECT_EQ(arrived(), "...");
    PictureLoader::Get().Poll();
    EXPECT_EQ(arrived(), "++.");
    PictureLoader::Get().Poll();
    EXPECT_EQ(arrived(), "+++");
}

TEST_P(PictureLoaderTest, ALargePictureGoesUpInBandsOfRowsAndIsDrawnOnlyWhenWhole) {
    Image picture(32, 64, RED);
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 32; ++x) picture.SetPixel(x, y, BLUE);
    const std::filesystem::path file = folder / "halves.png";
    ASSERT_TRUE(picture.SavePng(file.string()));
    PictureLoader::Get().SetUploadBudget(16 * 32 * 4);  // a quarter of it a frame
    auto texture = TextureCache::Get().Load(file.string());
    AddSprite("halves", Sprite::Create(texture), {0, 0, 0});
    for (int poll = 1; poll <= 3; ++poll) {
        PictureLoader::Get().Poll();
        EXPECT_TRUE(texture->pending()) << "poll " << poll;
        Graphics::RenderFrame();
        EXPECT_EQ(Graphics::lastSpritesDrawn(), 0) << "a picture half up is not drawn, poll " << poll;
    }
    PictureLoader::Get().Poll();
    ASSERT_FALSE(texture->pending());
    Image pixels;
    ASSERT_TRUE(texture->ReadPixels(pixels));
    EXPECT_EQ(pixels.GetPixel(5, 5), RED);
    EXPECT_EQ(pixels.GetPixel(5, 40), BLUE);
    EXPECT_EQ(pixels.GetPixel(5, 63), BLUE);
}

// More full-screen pictures than the workers may hold decoded at once: they pause and go on as the
// uploads free room, and every picture still arrives, in order, half a picture a frame.
TEST_P(PictureLoaderTest, ManyLargePicturesArriveInOrderAsTheUploadsMakeRoom) {
    PictureLoader::Get().SetUploadBudget(WIDTH * HEIGHT * 2);
    const Rgba8 colours[] = {RED, GREEN, BLUE, WHITE, RED, GREEN};
    std::vector<std::shared_ptr<Texture>> textures;
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        const std::string name = "large" + std::to_string(i) + ".png";
        textures.push_back(TextureCache::Get().Load(Picture(name.c_str(), WIDTH, HEIGHT, colours[i]).string()));
    }
    for (std::size_t i = 0; i < textures.size(); ++i) {
        PictureLoader::Get().Poll();
        EXPECT_TRUE(textures[i]->pending()) << "picture " << i << " is half up after one frame";
        PictureLoader::Get().Poll();
        EXPECT_FALSE(textures[i]->pending()) << "picture " << i;
        if (i + 1 < textures.size()) {
            EXPECT_TRUE(textures[i + 1]->pending()) << "picture " << i + 1;
        }
    }
    EXPECT_EQ(PictureLoader::Get().Pending(), 0u);
    Image pixels;
    ASSERT_TRUE(textures[2]->ReadPixels(pixels));
    EXPECT_EQ(pixels.GetPixel(WIDTH / 2, HEIGHT - 1), BLUE);
}

TEST_P(PictureLoaderTest, APictureNobodyWantsAnyMoreIsDroppedAndOneReadNowIsFinishedOnTheSpot) {
    LogCapture log;
    auto dropped = TextureCache::Get().Load(Picture("dropped.png", 16, 16, RED).string());
    auto read = TextureCache::Get().Load(Picture("read.png", 16, 16, GREEN).string());
    std::weak_ptr<Texture> watch = dropped;
    dropped.reset();
    EXPECT_EQ(TextureCache::Get().UnloadUnused(), 1u);  // the cache let it go while it was decoded
    EXPECT_TRUE(watch.expired());

    // Whoever reads the pixels gets them now, without waiting for a frame.
    Image pixels;
    ASSERT_TRUE(read->ReadPixels(pixels));
    EXPECT_FALSE(read->pending());
    EXPECT_EQ(pixels.GetPixel(3, 3), GREEN);

    PictureLoader::Get().Poll();
    EXPECT_EQ(PictureLoader::Get().Pending(), 0u);
    EXPECT_TRUE(log.errors.empty());
}

TEST_P(PictureLoaderTest, ABrokenPictureNamesItsFileOnceAndStaysEmpty) {
    const std::filesystem::path broken = folder / "broken.png";
    // A true PNG header (so its size reads) followed by nonsense.
    std::vector<std::uint8_t> bytes = Png(Image(16, 16, RED));
    bytes.resize(33);
    bytes.insert(bytes.end(), 100, 0x5a);
    WriteBytes(broken, bytes);
    LogCapture log;

    // A file that is not there at all is known at once.
    EXPECT_EQ(TextureCache::Get().Load((folder / "missing.png").string()), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("missing.png"), std::string::npos) << log.errors[0];

    auto texture = TextureCache::Get().Load(broken.string());
    ASSERT_NE(texture, nullptr);
    AddSprite("broken", Sprite::Create(texture), {0, 0, 0});
    PictureLoader::Get().Poll();
    EXPECT_TRUE(texture->failed());
    EXPECT_FALSE(texture->pending());
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("broken.png"), std::string::npos) << log.errors[1];
    const Image frame = Frame();
    EXPECT_EQ(Graphics::lastSpritesDrawn(), 0);
    EXPECT_PIXEL(frame, WIDTH / 2, HEIGHT / 2, BLACK);  // no white box where the picture would be
    EXPECT_EQ(log.errors.size(), 2u) << "said once, not every frame";

    // The next load tries the file again, as a load of a broken file always did.
    auto again = TextureCache::Get().Load(broken.string());
    EXPECT_NE(again, texture);
    PictureLoader::Get().Poll();
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_P(PictureLoaderTest, ACaptureShowsEveryPictureAskedForAndStoppingLeavesTheRestEmpty) {
    AddSprite("blue", Sprite::Create(TextureCache::Get().Load(Picture("blue.png", 40, 40, BLUE).string())), {0, 0, 0});
    const Image frame = Frame();  // no Poll in between
    EXPECT_PIXEL(frame, WIDTH / 2, HEIGHT / 2, BLUE);

    auto late = TextureCache::Get().Load(Picture("late.png", 40, 40, RED).string());
    PictureLoader::Get().Stop();
    EXPECT_TRUE(late->failed());
    EXPECT_EQ(PictureLoader::Get().Pending(), 0u);
}

// What a renderer shows while its next picture is on its way: the one before, never a blank.
TEST_P(PictureLoaderTest, ARendererKeepsShowingItsPictureUntilTheNextOneArrives) {
    const auto red = SolidSprite(40, 40, RED);
    auto pending = Texture::Pending(40, 40, "green", "");
    auto* renderer = AddSprite("changing", red, {0, 0, 0});

    renderer->SetSprite(Sprite::Create(pending));
    EXPECT_PIXEL(Frame(), WIDTH / 2, HEIGHT / 2, RED);
    ASSERT_TRUE(pending->Arrive(Image(40, 40, GREEN), true));
    EXPECT_PIXEL(Frame(), WIDTH / 2, HEIGHT / 2, GREEN);

    // A first picture on its way shows nothing, and neither does one that never comes.
    auto never = Texture::Pending(40, 40, "never", "");
    auto* fresh = AddSprite("fresh", Sprite::Create(never), {0, 0, 0}, 1);
    EXPECT_PIXEL(Frame(), WIDTH / 2, HEIGHT / 2, GREEN);
    renderer->SetSprite(Sprite::Create(never));
    never->GiveUp();
    EXPECT_PIXEL(Frame(), WIDTH / 2, HEIGHT / 2, BLACK);
    EXPECT_FALSE(fresh->HasContent());
}

// A hard-edged mask of a picture from a file is made on a worker as soon as it is given the picture,
// so the frame that first clips through it reads nothing back from the renderer; it is the same
// thresholded copy the read-back would make.
TEST_P(PictureLoaderTest, AHardEdgedMaskOfAFileIsMadeOnAWorkerAheadOfItsFirstUse) {
    Image picture(8, 2, {255, 255, 255, 0});
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, 0, {10, 20, 30, static_cast<std::uint8_t>(x * 36)});
    const std::filesystem::path file = folder / "mask.png";
    ASSERT_TRUE(picture.SavePng(file.string()));
    auto texture = TextureCache::Get().Load(file.string());
    ASSERT_TRUE(texture && texture->pending());

    auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
    mask->SetAlphaCutoff(0.5f);
    mask->SetSprite(Sprite::Create(texture));
    EXPECT_EQ(PictureLoader::Get().Pending(), 2u) << "the picture and its coverage are both on their way";
    PictureLoader::Get().Poll();
    const std::shared_ptr<Texture> coverage = mask->CoverageTexture();
    ASSERT_NE(coverage, nullptr);
    EXPECT_NE(coverage, texture);
    EXPECT_FALSE(coverage->pending());
    EXPECT_EQ(mask->CoverageTexture(), coverage) << "made once";
    Image got;
    ASSERT_TRUE(coverage->ReadPixels(got));
    for (int x = 0; x < 8; ++x) {
        const std::uint8_t want = x * 36 > 127 ? 255 : 0;
        EXPECT_EQ(got.GetPixel(x, 0), (Rgba8{want, want, want, want})) << x;
        EXPECT_EQ(got.GetPixel(x, 1), (Rgba8{0, 0, 0, 0})) << x;
    }

    // New pixels in the picture make a new copy (read back, as for any picture changed in memory).
    texture->UpdatePixels(Image(8, 2, {255, 255, 255, 255}));
    const std::shared_ptr<Texture> redone = mask->CoverageTexture();
    ASSERT_NE(redone, coverage);
    ASSERT_TRUE(redone->ReadPixels(got));
    EXPECT_EQ(got.GetPixel(0, 1), (Rgba8{255, 255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, PictureLoaderTest, testing::Values("default"));

}  // namespace
