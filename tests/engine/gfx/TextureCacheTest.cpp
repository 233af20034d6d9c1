/*
 * Checks that the texture cache shares a loaded picture, keeps it while someone holds it and
 * reports files it cannot load. Real picture files are written to a temporary folder and loaded
 * through the one global cache. Since that cache outlives a test, the fixture empties it at the
 * end of each.
 */
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/gfx/TextureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace Engine;
using namespace GfxTest;
using Testing::LogCapture;
using Testing::TempFolder;

namespace {

class TextureCacheTest : public RendererTest {
protected:
    // The cached textures go before the base fixture tears down its own setup.
    void TearDown() override {
        TextureCache::Get().Clear();
        RendererTest::TearDown();
    }
};

TEST_P(TextureCacheTest, SharesWhileReferencedAndFreesOnlyTheUnreferenced) {
    TempFolder folder;
    ASSERT_TRUE(Image(8, 4, RED).SavePng(folder / "a.png"));
    ASSERT_TRUE(Image(2, 2, BLUE).SaveJpg(folder / "b.jpg", 90));
    TextureCache& cache = TextureCache::Get();

    auto a = cache.Load(folder / "a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 8);
    // Compares pointers: the same texture object comes back, not an equal copy.
    EXPECT_EQ(cache.Load(folder / "a.png"), a);  // second load reuses
    // The sprite becomes the only holder of this texture outside the cache.
    auto sprite = Sprite::Create(cache.Load(folder / "b.jpg"));
    cache.Insert("generated", Texture::FromImage(Image(1, 1, WHITE)));
    EXPECT_EQ(cache.size(), 3u);

    // "a" is held here, "b" through the sprite, "generated" by nobody.
    EXPECT_EQ(cache.UnloadUnused(), 1u);
    EXPECT_EQ(cache.Find("generated"), nullptr);
    a.reset();
    EXPECT_EQ(cache.UnloadUnused(), 1u);
    EXPECT_EQ(cache.Find(folder / "a.png"), nullptr);
    EXPECT_NE(cache.Find(folder / "b.jpg"), nullptr);  // still in use by the sprite
    sprite.reset();
    EXPECT_EQ(cache.UnloadUnused(), 1u);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_P(TextureCacheTest, MissingOrBrokenFilesGiveNullAndNameTheFile) {
    TempFolder folder;
    {
        // The inner block closes the stream, so the text is in the file before it is loaded.
        std::ofstream broken(folder / "broken.png", std::ios::binary);
        broken << "not a picture";
    }
    LogCapture log;
    EXPECT_EQ(TextureCache::Get().Load(folder / "missing.png"), nullptr);
    EXPECT_EQ(TextureCache::Get().Load(folder / "broken.png"), nullptr);
    // A failed load leaves no entry behind.
    EXPECT_EQ(TextureCache::Get().size(), 0u);
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("missing.png"), std::string::npos);
    EXPECT_NE(log.errors[1].find("broken.png"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextureCacheTest, testing::Values("default"));

}  // namespace
