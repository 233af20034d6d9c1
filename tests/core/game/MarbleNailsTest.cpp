#include <gtest/gtest.h>

#include "core/game/MarbleNails.h"
#include "engine/gfx/Image.h"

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
        EXPECT_NEAR(got.r, c.want.r, 1);
        EXPECT_NEAR(got.g, c.want.g, 1);
        EXPECT_NEAR(got.b, c.want.b, 1);
        EXPECT_NEAR(got.a, c.want.a, 1);
    }
}

TEST(MarbleNails, ALayerOfAnotherSizeChangesNothing) {
    Image into(2, 2, {1, 2, 3, 4});
    MarbleNails::LayOver(into, Image(3, 2, {255, 255, 255, 255}), Color::White());
    EXPECT_EQ(into.GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));
}

}  // namespace
