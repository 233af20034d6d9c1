/*
 * Renders small scenes and reads single pixels to check how sprite masks clip a sprite renderer.
 * Before each test the fixture stacks a blue backdrop, a red sprite and one mask, so a probe that
 * reads red means the masked sprite shows there and blue means it was clipped away. A test changes
 * the interaction, cutoff, order or position and then calls Frame() again, because the probes read
 * the image it returned and not live state. The probe points rest on the fixture's sizes and
 * positions, so these have to change together.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "GfxFixture.h"
#include "engine/gfx/SpriteMask.h"

using namespace Engine;
using namespace GfxTest;

namespace {

// Screen points of the scene below: the mask is a 200x200 picture centred on the screen whose left
// half is opaque and right half transparent.
constexpr int IN_MASK_X = 470, CLEAR_PART_X = 610, BEYOND_MASK_X = 390, Y = 960;

// The red sprite spans x 340..740 and y 760..1160 around the screen centre (540, 960); the mask
// spans x 440..640 and y 860..1060. One world unit is 100 pixels in this scene.
class SpriteMasking : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this return
        // the scene would be built on a set-up that failed.
        if (HasFatalFailure()) return;
        AddSprite("Backdrop", SolidSprite(600, 600, BLUE), {}, 0);
        masked = AddSprite("Masked", SolidSprite(400, 400, RED), {}, 1);
        mask = MakeMask("Mask", {0, 0, 0}, 255);
    }

    // Columns 0..99 get leftAlpha and 100..199 stay at alpha 0. The colour is white throughout, so
    // the halves differ in alpha alone.
    static std::shared_ptr<Sprite> HalfMaskSprite(std::uint8_t leftAlpha) {
        Image image(200, 200, {255, 255, 255, 0});
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) image.SetPixel(x, y, {255, 255, 255, leftAlpha});
        return Sprite::Create(Texture::FromImage(image), {0, 0, 200, 200});
    }

    static SpriteMask* MakeMask(const std::string& name, Vec3 position, std::uint8_t leftAlpha) {
        auto* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* m = object->AddComponent<SpriteMask>();
        m->SetSprite(HalfMaskSprite(leftAlpha));
        return m;
    }

    SpriteRenderer* masked = nullptr;
    SpriteMask* mask = nullptr;
};

// Expected colours at the three probe points: red where the masked sprite shows, blue where the
// backdrop does.
struct InteractionCase {
    const char* name;
    SpriteMaskInteraction interaction;
    Rgba8 inMask, clearPart, beyondMask;
};

TEST_P(SpriteMasking, InteractionDecidesWhereTheRendererShows) {
    const InteractionCase cases[] = {
        {"none ignores the mask", SpriteMaskInteraction::None, RED, RED, RED},
        {"inside shows only under the opaque part", SpriteMaskInteraction::VisibleInsideMask, RED, BLUE, BLUE},
        {"outside shows everywhere else", SpriteMaskInteraction::VisibleOutsideMask, BLUE, RED, RED},
    };
    for (const InteractionCase& c : cases) {
        SCOPED_TRACE(c.name);
        masked->SetMaskInteraction(c.interaction);
        const Image frame = Frame();
        EXPECT_PIXEL(frame, IN_MASK_X, Y, c.inMask);
        EXPECT_PIXEL(frame, CLEAR_PART_X, Y, c.clearPart);
        EXPECT_PIXEL(frame, BEYOND_MASK_X, Y, c.beyondMask);
        EXPECT_PIXEL(frame, IN_MASK_X, Y + 150, c.beyondMask);  // above the mask, inside the red sprite
    }
}

TEST_P(SpriteMasking, MaskedRendererKeepsItsPlaceInTheDrawOrder) {
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // At -0.7 units both small sprites centre on x 470, under the mask's opaque half. The green
    // one covers y 940..980 and the white one y 1020..1060, so Y + 40 (1000) lies between them and
    // tests the masked sprite by itself.
    AddSprite("OnTop", SolidSprite(40, 40, GREEN), {-0.7f, 0, 0}, 2);
    auto* behind = AddSprite("Behind", SolidSprite(40, 40, WHITE), {-0.7f, 0.8f, 0}, 0);
    const Image frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, GREEN);     // an unmasked sprite after the masked one covers it
    EXPECT_PIXEL(frame, IN_MASK_X, Y + 80, RED);  // the masked sprite covers an earlier unmasked one
    EXPECT_PIXEL(frame, IN_MASK_X, Y + 40, RED);
    EXPECT_EQ(Graphics::lastMaskLayers(), 1);
    EXPECT_NE(behind, nullptr);
}

// A masked run is drawn in layers the size of the run, not of the screen (and, shown only inside
// its masks, no larger than what they cover), and a screen without masks holds none.
TEST_P(SpriteMasking, LayersAreTheSizeOfTheirRunAndGoWithTheLastRun) {
    // Measures by difference: the second frame has no masked run, so the resident bytes that
    // vanish are those the layers took. Both frames must be drawn before their reading, since
    // layers are made and released as frames are rendered.
    const auto layersFor = [&](SpriteMaskInteraction interaction) {
        masked->SetMaskInteraction(interaction);
        Frame();
        const std::int64_t withLayers = Texture::ResidentBytes();
        masked->SetMaskInteraction(SpriteMaskInteraction::None);
        Frame();
        return withLayers - Texture::ResidentBytes();
    };
    // Two layers of 200 x 200 at 4 bytes a pixel take 320,000 bytes, under the bound of 524,288.
    // Two of 400 x 400 take 1,280,000, between that bound and 2,097,152, so the limits tell the
    // two sizes apart while allowing some rounding up.
    const std::int64_t inside = layersFor(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_GT(inside, 0) << "the layers go once no run needs them";
    EXPECT_LE(inside, 2 * 256 * 256 * 4) << "two layers about the 200 x 200 mask, not the 400 x 400 run";
    const std::int64_t outside = layersFor(SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_GT(outside, 2 * 256 * 256 * 4) << "shown outside the mask, the whole run needs its layers";
    EXPECT_LE(outside, 2 * 512 * 512 * 4) << "two layers about the 400 x 400 run, not two of 1080 x 1920";

    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    const Image frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, RED) << "made again for the next run";
    EXPECT_PIXEL(frame, CLEAR_PART_X, Y, BLUE);
    EXPECT_PIXEL(frame, BEYOND_MASK_X, Y, BLUE);
}

struct CutoffCase {
    const char* name;
    std::uint8_t maskAlpha;
    float cutoff;
    Rgba8 expected;
};

TEST_P(SpriteMasking, AlphaCutoffMakesCoverageHardOrSoft) {
    // 40 / 255 is 0.157, under the 0.2 cutoff, and 60 / 255 is 0.235, over it. Without a cutoff,
    // alpha 64 is a coverage of 0.251, which leaves 64 of the red and 191 of the blue behind it.
    const CutoffCase cases[] = {
        {"faint mask under the cutoff covers nothing", 40, 0.2f, BLUE},
        {"alpha above the cutoff covers fully", 60, 0.2f, RED},
        {"no cutoff: coverage is the alpha", 64, 0.0f, Rgba8{64, 0, 191, 255}},
    };
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    for (const CutoffCase& c : cases) {
        SCOPED_TRACE(c.name);
        mask->SetSprite(HalfMaskSprite(c.maskAlpha));
        mask->SetAlphaCutoff(c.cutoff);
        const Image frame = Frame();
        EXPECT_PRED3(Near, At(frame, IN_MASK_X, Y), c.expected, 4) << Show(At(frame, IN_MASK_X, Y));
    }
}

TEST_P(SpriteMasking, SeveralMasksCoverTheirUnion) {
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    MakeMask("Second", {0, 1.5f, 0}, 255);  // its opaque half covers x 440..540, y 1010..1210
    const Image frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, RED);
    // Y + 190 is 1150: past the first mask's edge at 1060, within the second's range, and still 10
    // pixels inside the red sprite, which ends at 1160.
    EXPECT_PIXEL(frame, IN_MASK_X, Y + 190, RED);  // only the second mask covers this point
    EXPECT_PIXEL(frame, CLEAR_PART_X, Y + 190, BLUE);
}

TEST_P(SpriteMasking, CustomRangeLimitsWhichOrdersAMaskAffects) {
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(0);
    mask->SetFrontSortingOrder(1);
    Image frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, RED);  // order 1 lies in (0, 1]
    // Order 2 lies past the mask's front order. The renderer still asks to show only inside masks,
    // so losing its last mask hides it instead of leaving it unclipped.
    masked->SetSortingOrder(2);
    frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, BLUE);  // no mask acts on order 2, so inside-only shows nowhere
}

TEST_P(SpriteMasking, WithoutAnActiveMaskInsideHidesAndOutsideShows) {
    mask->SetEnabled(false);
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Image frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, BLUE);
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, RED);

    // The mask itself is never drawn.
    mask->SetEnabled(true);
    // With the red sprite off, the mask's opaque white half would be on top at this point if masks
    // were drawn, so blue shows that they are not.
    masked->SetEnabled(false);
    frame = Frame();
    EXPECT_PIXEL(frame, IN_MASK_X, Y, BLUE);
}

TEST_P(SpriteMasking, MaskFollowsItsTransform) {
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    mask->transform()->SetPosition({1.0f, 0, 0});  // opaque half now covers x 540..640
    const Image frame = Frame();
    // The whole mask now spans x 540..740, so x 470 has fallen off its left edge.
    EXPECT_PIXEL(frame, IN_MASK_X, Y, BLUE);
    EXPECT_PIXEL(frame, 590, Y, RED);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SpriteMasking, testing::Values("default", "software"));

}  // namespace
