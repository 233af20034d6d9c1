#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "FxFixture.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/TextureCache.h"
#include "tests/support/TempFolder.h"

using namespace Engine;
using namespace FxTest;

namespace {

// A red nail image under a white 200 x 100 surface at the world origin: screen pixels x 440..640,
// y 910..1010. The mask erases the surface and the red shows through.
class FxScratch : public FxWorld {
protected:
    void SetUp() override {
        FxWorld::SetUp();
        AddSprite("Nail", SolidSprite(300, 300, RED), {0, 0, 0}, 1);
        surface = AddSprite("Surface", SolidSprite(200, 100, WHITE), {0, 0, 0}, 4);
        mask = surface->gameObject()->AddComponent<ScratchRevealMask>();
        mask->SetBrushScale({0.5f, 0.5f});  // the round brush, 32 pixels across
    }

    // Press at `from`, move to `to` in `moves` frames, release (screen pixels).
    void Stroke(Vec2 from, Vec2 to, int moves) {
        // Each event gets its own frame, so the mask sees the stroke as separate jumps of equal
        // length. The last move lands exactly on `to`, and the release there adds no distance.
        Pointer(PointerEvent::Kind::Down, from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            Pointer(PointerEvent::Kind::Move, Lerp(from, to, static_cast<float>(i) / moves));
            Step();
        }
        Pointer(PointerEvent::Kind::Up, to);
        Step();
    }

    SpriteRenderer* surface = nullptr;
    ScratchRevealMask* mask = nullptr;
};

TEST_F(FxScratch, AStrokeErasesACapsuleWithoutGapsAndReportsTheErasedFraction) {
    std::vector<float> reported;
    mask->AddProgressListener([&](float p) { reported.push_back(p); });
    mask->SetScratchEnabled(true);
    Stroke({460, 960}, {620, 960}, 4);  // 40 pixels a frame: faster than the brush is wide

    // A 160-pixel stroke of a 32-pixel brush: 160 x 32 + a disc of 16, of 200 x 100 pixels.
    const float expected = (160.0f * 32 + PI * 16 * 16) / (200 * 100);
    EXPECT_NEAR(mask->progress(), expected, 0.02f);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), mask->progress());
    // Strictly greater: a report comes only when progress has grown, so no value is sent twice.
    for (std::size_t i = 1; i < reported.size(); ++i) EXPECT_GT(reported[i], reported[i - 1]);

    const Image frame = Frame();
    // Separate stamps 40 pixels apart would leave gaps of 8 between discs 32 wide, so an unbroken
    // red line shows that the mask joins them.
    for (int x = 460; x <= 620; x += 2)
        ASSERT_TRUE(Near(At(frame, x, 960), RED)) << "gap at x " << x << " " << Show(At(frame, x, 960));
    // 40 pixels off the line, beyond the brush radius of 16 but still on the surface.
    EXPECT_TRUE(Near(At(frame, 540, 1000), WHITE)) << Show(At(frame, 540, 1000));
    EXPECT_TRUE(Near(At(frame, 450, 920), WHITE));
}

TEST_F(FxScratch, NothingIsErasedWhileScratchingIsDisabledOrThePointerIsUp) {
    int events = 0;
    mask->AddProgressListener([&](float) { ++events; });
    // Scratching has not been enabled yet, so this full stroke must leave no trace.
    Stroke({460, 960}, {620, 960}, 4);
    mask->SetScratchEnabled(true);
    // Now enabled, but with moves that follow no press.
    for (int i = 0; i < 3; ++i) {
        Pointer(PointerEvent::Kind::Move, {500.0f + i * 20, 960});
        Step();
    }
    EXPECT_EQ(mask->progress(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(Near(At(Frame(), 540, 960), WHITE));
}

TEST_F(FxScratch, FillFinishesTheSurfaceAndClearBringsItBack) {
    std::vector<float> reported;
    mask->AddProgressListener([&](float p) { reported.push_back(p); });
    mask->SetScratchEnabled(true);
    Stroke({460, 960}, {500, 960}, 1);
    mask->FillInstantly();
    EXPECT_EQ(mask->progress(), 1);
    EXPECT_EQ(reported.back(), 1);
    Image frame = Frame();
    // Five pixels inside two opposite corners, which the short stroke did not reach.
    EXPECT_TRUE(Near(At(frame, 445, 915), RED));
    EXPECT_TRUE(Near(At(frame, 635, 1005), RED));

    mask->ClearInstantly();
    EXPECT_EQ(mask->progress(), 0);
    EXPECT_EQ(reported.back(), 0);
    frame = Frame();
    // This point lay in both the stroke and the fill, so white shows that clearing undoes the two.
    EXPECT_TRUE(Near(At(frame, 470, 960), WHITE));
}

TEST_F(FxScratch, RestoreModePaintsTheSurfaceBack) {
    // Everything is erased first, so that restoring has something to bring back and progress falls
    // from 1.
    mask->FillInstantly();
    mask->SetScratchMode(static_cast<int>(ScratchMode::Restore));
    EXPECT_EQ(mask->scratchMode(), ScratchMode::Restore);
    mask->SetScratchMode(7);  // not a mode: ignored
    EXPECT_EQ(mask->scratchMode(), ScratchMode::Restore);
    mask->SetScratchEnabled(true);
    Stroke({460, 960}, {620, 960}, 4);
    EXPECT_NEAR(mask->progress(), 1 - (160.0f * 32 + PI * 16 * 16) / (200 * 100), 0.02f);
    EXPECT_TRUE(Near(At(Frame(), 540, 960), WHITE));
}

TEST_F(FxScratch, OnlyTheVisiblePartOfTheSurfaceCountsTowardsProgress) {
    // Left half transparent: erasing the right half is the whole job.
    Image picture(200, 100, WHITE);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) picture.SetPixel(x, y, {255, 255, 255, 0});
    mask->SetSurfaceSprite(Sprite::Create(Texture::FromImage(picture, "half")));
    mask->SetBrushScale({2, 2});  // 128 pixels across
    // The brush reaches 64 to each side of x = 150, so it covers 86 to 214 and with it the whole
    // visible half from 100 to 199. Counting transparent pixels as well would give about one half.
    mask->ScratchSegment({150, 0}, {150, 100});
    EXPECT_FLOAT_EQ(mask->progress(), 1);
}

TEST_F(FxScratch, TheSurfaceIsTakenWhenTheMaskBecomesActive) {
    auto* object = GameObject::Create("Card");
    object->SetActive(false);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    auto* card = object->AddComponent<ScratchRevealMask>();
    auto picture = SolidSprite(50, 50, GREEN);
    // On an inactive object the sprite is only kept for later; the surface is built on activation.
    card->SetSurfaceSprite(picture);
    EXPECT_FALSE(card->hasSurface());
    object->SetActive(true);
    ASSERT_TRUE(card->hasSurface());
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_NE(renderer->sprite()->texture(), picture->texture());  // the mask draws its own copy
    EXPECT_EQ(card->shownPixels().GetPixel(10, 10), GREEN);
    EXPECT_EQ(renderer->sprite()->size(), picture->size());
}

bool SamePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() && std::memcmp(a.data(), b.data(), a.sizeBytes()) == 0;
}

// With the picture loader's workers, a surface read from a file is decoded again off the main
// thread instead of being read back: it must come out exactly as the read back one, whatever is done
// to the mask before its pixels are in.
class FxScratchDecoded : public FxWorld {
protected:
    void SetUp() override {
        FxWorld::SetUp();
        PictureLoader::Get().SetWorkers(2);
        PictureLoader::Get().SetWaitForDecodes(true);
        // A left quarter that does not count, and colours that change across the picture, so a
        // shifted or cropped copy would show.
        picture = Image(240, 120);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.SetPixel(x, y,
                                 {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2),
                                  static_cast<std::uint8_t>((x + y) & 255), static_cast<std::uint8_t>(x < 60 ? 40 : 255)});
        ASSERT_TRUE(picture.SavePng((folder / "surface.png").string()));
    }
    void TearDown() override {
        PictureLoader::Get().Stop();
        PictureLoader::Get().SetWorkers(0);
        TextureCache::Get().Clear();
        FxWorld::TearDown();
    }

    ScratchRevealMask* Card(const std::string& name, std::shared_ptr<Sprite> sprite) {
        auto* object = GameObject::Create(name);
        object->SetActive(false);
        object->AddComponent<SpriteRenderer>();
        auto* card = object->AddComponent<ScratchRevealMask>();
        card->SetBrushScale({0.5f, 0.5f});
        card->SetSurfaceSprite(std::move(sprite));
        return card;
    }

    Image picture;
    Testing::TempFolder folder{"scratch-decoded"};
};

TEST_F(FxScratchDecoded, ASurfaceFromAFileComesOutAsTheReadBackOneWhateverIsDoneBeforeItsPixelsAreIn) {
    struct Case {
        const char* name;
        Rect rect;  // of the file's picture
        std::function<void(ScratchRevealMask&)> before;
    };
    const std::vector<Case> cases = {
        {"nothing", {0, 0, 240, 120}, [](ScratchRevealMask&) {}},
        {"a stroke", {0, 0, 240, 120}, [](ScratchRevealMask& m) { m.ScratchSegment({40, 60}, {200, 60}); }},
        {"a fill", {0, 0, 240, 120}, [](ScratchRevealMask& m) { m.FillInstantly(); }},
        {"a fill and a clear", {0, 0, 240, 120},
         [](ScratchRevealMask& m) {
             m.FillInstantly();
             m.ClearInstantly();
         }},
        {"a stroke on part of the picture", {50, 10, 150, 90},
         [](ScratchRevealMask& m) { m.ScratchSegment({0, 20}, {150, 70}); }},
    };
    auto file = TextureCache::Get().Load((folder / "surface.png").string());
    ASSERT_NE(file, nullptr);
    PictureLoader::Get().FinishAll();
    ASSERT_FALSE(file->pending());
    const auto copied = Texture::FromImage(picture, "copied");  // no file: read back as ever
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchRevealMask* decoded = Card("decoded", Sprite::Create(file, c.rect));
        ScratchRevealMask* readBack = Card("read back", Sprite::Create(copied, c.rect));
        std::vector<float> reported;
        decoded->AddProgressListener([&](float p) { reported.push_back(p); });
        for (ScratchRevealMask* card : {decoded, readBack}) card->gameObject()->SetActive(true);
        ASSERT_TRUE(readBack->hasSurface());
        EXPECT_FALSE(decoded->hasSurface()) << "the pixels come from a worker";
        // Until then the renderer shows the picture itself, which is what a whole surface looks like.
        EXPECT_EQ(decoded->surfaceRenderer()->sprite()->texture(), file);

        for (ScratchRevealMask* card : {decoded, readBack}) c.before(*card);
        Step();
        ASSERT_FALSE(decoded->surfaceArriving());
        ASSERT_TRUE(decoded->hasSurface());
        EXPECT_FLOAT_EQ(decoded->progress(), readBack->progress());
        if (decoded->progress() > 0) {
            ASSERT_FALSE(reported.empty());
            EXPECT_FLOAT_EQ(reported.back(), decoded->progress());
        }
        ASSERT_EQ(decoded->shownPixels().width(), static_cast<int>(c.rect.width));
        EXPECT_TRUE(SamePixels(decoded->shownPixels(), readBack->shownPixels()));
        const auto& shownTexture = decoded->surfaceRenderer()->sprite()->texture();
        ASSERT_NE(shownTexture, file) << "the mask draws its own copy";
        Image uploaded;
        ASSERT_TRUE(shownTexture->ReadPixels(uploaded));
        EXPECT_TRUE(SamePixels(uploaded, readBack->shownPixels()));
        EXPECT_EQ(decoded->surfaceRenderer()->sprite()->size(), readBack->surfaceRenderer()->sprite()->size());

        // And it goes on rubbing the same.
        for (ScratchRevealMask* card : {decoded, readBack}) card->ScratchSegment({10, 10}, {140, 80});
        EXPECT_FLOAT_EQ(decoded->progress(), readBack->progress());
        EXPECT_TRUE(SamePixels(decoded->shownPixels(), readBack->shownPixels()));
        for (ScratchRevealMask* card : {decoded, readBack}) GameObject::DestroyImmediate(card->gameObject());
    }
}

TEST_F(FxScratchDecoded, AMaskGoneWhileItsSurfaceIsDecodedLeavesNothingBehind) {
    auto file = TextureCache::Get().Load((folder / "surface.png").string());
    PictureLoader::Get().FinishAll();
    ScratchRevealMask* card = Card("card", Sprite::Create(file));
    card->gameObject()->SetActive(true);
    EXPECT_TRUE(card->surfaceArriving());
    GameObject::DestroyImmediate(card->gameObject());  // joins the decode; nothing runs on a freed mask
    Step();
}

}  // namespace
