/*
 * Checks that a marble pattern's nail picture equals its tinted layers laid one over another,
 * whether it is decoded by workers or on the spot. The blend is first tested alone on single
 * pixels, and the fixture then uses that same blend to build the picture it expects from Compose.
 * Layer files go to a temporary resource folder, Compose returns a sprite whose texture may still
 * be pending, and Poll brings the pixels in. The loader, texture cache, resource root and graphics
 * are shared by the whole process, so the fixture sets them up before a test and puts them back
 * after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/MarbleDataSO.h"
#include "core/game/MarbleNails.h"
#include "engine/assets/ResourceStore.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::Color;
using Engine::Image;
using Engine::Rgba8;
using GamePlay::MarbleNails;

struct LayCase {
    const char* name;
    Rgba8 under;
    Rgba8 layer;
    Color tint;
    Rgba8 want;
};

// A tinted layer over what is there, as the layers would be drawn one over another.
TEST(MarbleNails, ALayerIsTintedAndLaidOverWhatIsThere) {
    // The half over half case shows why the sum is divided by the resulting alpha. With 128/255 =
    // 0.502, the alpha is 0.502 + 0.502 * 0.498 = 0.752, or 192. Red keeps 0.25 / 0.752 of 255 =
    // 85 and blue gets 0.502 / 0.752 of 255 = 170. Without the division the colours would come out
    // darker, as premultiplied ones.
    const LayCase cases[] = {
        {"onto nothing, the tint", {0, 0, 0, 0}, {255, 255, 255, 255}, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {"a clear pixel leaves what is there", {10, 20, 30, 255}, {255, 255, 255, 0}, {1, 0, 0, 1}, {10, 20, 30, 255}},
        {"an opaque pixel hides what is there",
         {10, 20, 30, 255},
         {255, 255, 255, 255},
         {0, 0, 1, 1},
         {0, 0, 255, 255}},
        {"half over opaque mixes", {0, 0, 0, 255}, {255, 255, 255, 128}, {1, 1, 1, 1}, {128, 128, 128, 255}},
        {"half over half keeps straight colour",
         {255, 0, 0, 128},
         {255, 255, 255, 128},
         {0, 0, 1, 1},
         {85, 0, 170, 192}},
        {"the tint's alpha thins the layer",
         {0, 0, 0, 255},
         {255, 255, 255, 255},
         {1, 1, 1, 0.5f},
         {128, 128, 128, 255}},
    };
    for (const LayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image into(1, 1, c.under);
        MarbleNails::LayOver(into, Image(1, 1, c.layer), c.tint);
        const Rgba8 got = into.GetPixel(0, 0);
        // One step of slack allows for rounding, since half of 255 is 127.5.
        EXPECT_NEAR(got.r, c.want.r, 1);
        EXPECT_NEAR(got.g, c.want.g, 1);
        EXPECT_NEAR(got.b, c.want.b, 1);
        EXPECT_NEAR(got.a, c.want.a, 1);
    }
}

// The heights agree here, so a difference in width alone must be enough to refuse the layer. The
// pixel read lies inside both images, where a partial blend would show.
TEST(MarbleNails, ALayerOfAnotherSizeChangesNothing) {
    Image into(2, 2, {1, 2, 3, 4});
    MarbleNails::LayOver(into, Image(3, 2, {255, 255, 255, 255}), Color::White());
    EXPECT_EQ(into.GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));
}

// A pattern of four rims in a folder of its own: two readable layers of soft, uneven alpha, one
// missing, and one of another size.
class MarbleNailsCompose : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Engine::GraphicsOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 64;
        ASSERT_TRUE(Engine::Graphics::Open(options));
        previousRoot = Engine::ResourceStore::Root();
        // The rims name their layers relative to this root and without an extension, which is why
        // Write adds both to the path.
        Engine::ResourceStore::SetRoot(folder / "Resources");
        for (int rim = 1; rim <= 2; ++rim) {
            Image layer(WIDTH, HEIGHT);
            // Alpha runs through many values: rim 2 at (6, 4) has (222 + 728) % 256 = 182, while
            // (0, 0) is fully clear in both layers. The largest colour values, 240 and 120, fit a
            // byte without wrapping.
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x)
                    layer.SetPixel(x, y,
                                   {static_cast<std::uint8_t>(200 + rim * 20), static_cast<std::uint8_t>(40 * x),
                                    static_cast<std::uint8_t>(30 * y),
                                    static_cast<std::uint8_t>((x * 37 + y * 91 * rim) % 256)});
            layers.push_back(layer);
            Write("Marble/1/" + std::to_string(rim) + "/Nail", layer);
        }
        // Rim 3 is skipped on purpose, so its path in the pattern leads to no file. Rim 4 exists
        // and decodes, but 3 by 3 does not match 7 by 5.
        Write("Marble/1/4/Nail", Image(3, 3, {255, 255, 255, 255}));
        for (int rim = 1; rim <= 4; ++rim) pattern.rims.push_back(Rim("Marble/1/" + std::to_string(rim) + "/Nail"));
        Engine::PictureLoader::Get().SetWorkers(GetParam());
        // With workers this lets the single Poll in a test be enough to see the result, with no
        // loop or sleep.
        Engine::PictureLoader::Get().SetWaitForDecodes(true);
    }
    // The loader stops first, so no decode is still running when the cache is emptied and the root
    // changes. Graphics closes last, after the cache has let go of its textures.
    void TearDown() override {
        Engine::PictureLoader::Get().Stop();
        Engine::PictureLoader::Get().SetWorkers(0);
        Engine::TextureCache::Get().Clear();
        Engine::ResourceStore::SetRoot(previousRoot);
        Engine::Graphics::Close();
    }
    static GamePlay::FullMarbleRim Rim(const std::string& nailLayer) {
        GamePlay::FullMarbleRim rim;
        rim.nailLayer = nailLayer;
        return rim;
    }
    // ASSERT_TRUE leaves its function with a plain return, so this has to stay void.
    void Write(const std::string& path, const Image& image) const {
        const std::filesystem::path file = folder / "Resources" / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(image.SavePng(file.string()));
    }

    // The sides differ, so a mix-up of width and height would fail the size checks.
    static constexpr int WIDTH = 7, HEIGHT = 5;
    Testing::TempFolder folder{"marble-nails"};
    std::filesystem::path previousRoot;
    std::vector<Image> layers;
    GamePlay::MarbleDataSO pattern;
};

// Made on a worker or on the spot, the pattern has the pixels of its layers laid over one another on
// the main thread; the frame that asks for it gets only its size.
TEST_P(MarbleNailsCompose, TheWorkersPictureIsTheLayersLaidOverOneAnother) {
    // Colours pair with rims by position. The third belongs to the missing rim, so black must not
    // show in the result.
    const std::vector<Color> colours = {{1, 0.5f, 0.25f, 1}, {0.2f, 0.9f, 1, 1}, {0, 0, 0, 1}};
    Image want(WIDTH, HEIGHT);
    MarbleNails::LayOver(want, layers[0], colours[0]);
    MarbleNails::LayOver(want, layers[1], colours[1]);

    Testing::LogCapture log;
    const auto sprite = MarbleNails::Compose(1, pattern, colours);
    ASSERT_NE(sprite, nullptr);
    const std::shared_ptr<Engine::Texture> texture = sprite->texture();
    EXPECT_EQ(texture->width(), WIDTH);
    EXPECT_EQ(texture->height(), HEIGHT);
    EXPECT_EQ(texture->pending(), GetParam() > 0) << "with workers the pixels come later";
    // A missing file is noticed inside Compose in both modes. A wrong size is known only after
    // decoding, which without workers has also happened by now, hence two warnings.
    ASSERT_EQ(log.warnings.size(), GetParam() > 0 ? 1u : 2u) << "the missing rim is said at once";
    EXPECT_NE(log.warnings[0].find("rim 3"), std::string::npos) << log.warnings[0];

    Engine::PictureLoader::Get().Poll();
    ASSERT_FALSE(texture->pending());
    ASSERT_FALSE(texture->failed());
    ASSERT_EQ(log.warnings.size(), 2u) << "the rim of another size is said when the picture arrives";
    EXPECT_NE(log.warnings[1].find("rim 4"), std::string::npos) << log.warnings[1];
    Image got;
    ASSERT_TRUE(texture->ReadPixels(got));
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) EXPECT_EQ(got.GetPixel(x, y), want.GetPixel(x, y)) << x << "," << y;

    // The first sprite is still held here, so the same layers and colours must find its texture.
    // Swapping the two colours must lead to a different one.
    EXPECT_EQ(MarbleNails::Compose(1, pattern, colours)->texture(), texture) << "the finished hand shares it";
    EXPECT_NE(MarbleNails::Compose(1, pattern, {colours[1], colours[0]})->texture(), texture);
}

// With no layer to be found there is no picture; one whose layers all fail to decode stays empty,
// and the next ask tries again rather than sharing the empty one.
TEST_P(MarbleNailsCompose, NoReadableLayerGivesNoPictureAndIsTriedAgain) {
    Testing::LogCapture log;
    GamePlay::MarbleDataSO missing;
    missing.rims.push_back(Rim("Marble/9/1/Nail"));
    EXPECT_EQ(MarbleNails::Compose(9, missing, {}), nullptr);
    EXPECT_EQ(log.warnings.size(), 1u);

    Image header(WIDTH, HEIGHT);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(header.EncodePng(bytes));
    // The signature and header chunk of a PNG take 8 + 25 = 33 bytes, so 40 keeps the size and
    // cuts into the chunk that follows.
    bytes.resize(40);  // the size is there, the pixels are not
    folder.Write("Resources/Marble/1/1/Nail.png", std::string(bytes.begin(), bytes.end()));
    GamePlay::MarbleDataSO onlyBroken;
    onlyBroken.rims.push_back(pattern.rims[0]);
    const auto first = MarbleNails::Compose(1, onlyBroken, {});
    ASSERT_NE(first, nullptr);
    Engine::PictureLoader::Get().Poll();
    EXPECT_TRUE(first->texture()->failed());
    // The file is mended while the first sprite is still alive, so a new texture shows that the
    // failed one was passed over and not merely released.
    Write("Marble/1/1/Nail", layers[0]);
    const auto second = MarbleNails::Compose(1, onlyBroken, {});
    Engine::PictureLoader::Get().Poll();
    EXPECT_NE(second->texture(), first->texture());
    EXPECT_FALSE(second->texture()->failed());
}

// The parameter is the number of workers. Test names may not hold spaces or punctuation, hence the
// joined words.
INSTANTIATE_TEST_SUITE_P(Workers, MarbleNailsCompose, testing::Values(0, 2),
                         [](const auto& info) { return info.param ? "OnWorkers" : "OnTheSpot"; });

}  // namespace
