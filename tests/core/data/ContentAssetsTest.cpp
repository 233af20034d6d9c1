/*
 * Loads the authored catalogue through the game's own DataAssets loaders and checks that ids from
 * 1 up to the CONFIG counts decode into data the game can use. The fixture points the loaders at
 * the built content before a test body runs. A test opens its LogCapture before the first load and
 * hands it to ExpectQuiet after the last, so a problem that is only logged also fails it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data/Config.h"
#include "core/data/DataAssets.h"
#include "tests/support/LogCapture.h"

namespace GamePlay {
namespace {

using Testing::LogCapture;

// The authored catalogue in the build tree must decode and hold what the game code relies on.
class ContentAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path resources = std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources";
        // Skipping here also keeps the test body from running, so a tree without built content
        // gives a skip and not a row of failures.
        if (!std::filesystem::exists(resources / "CustomerDataSO")) GTEST_SKIP() << "no built content at " << resources;
        DataAssets::SetRoot(resources);
    }
    // Nothing logged: no missing asset, no broken field, no id that differs from its path.
    void ExpectQuiet(const LogCapture& log) {
        // Each captured line becomes a failure of its own, so the report shows the full text of
        // all of them.
        for (const auto& line : log.lines) ADD_FAILURE() << line.text;
    }
};

TEST_F(ContentAssetsTest, EveryCustomerLoads) {
    LogCapture log;
    // The pointer is only compared and not used, so the loop can go on after a failure and name
    // the other ids that do not load.
    for (int id = 1; id <= CONFIG::AMOUNT_CUSTOMER; ++id) EXPECT_NE(DataAssets::LoadCustomerDataSO(id), nullptr) << id;
    ExpectQuiet(log);
}

TEST_F(ContentAssetsTest, EveryColourLoadsWithItsFamilysGlowFlag) {
    struct Family {
        ColorFamily family;
        int count;
        bool glow;
    };
    const Family families[] = {{ColorFamily::PowderNormal, CONFIG::AMOUNT_NORMAL_POWDER_COLOR, false},
                               {ColorFamily::PowderGlow, CONFIG::AMOUNT_GLOW_POWDER_COLOR, true},
                               {ColorFamily::StencilsAndPaint, CONFIG::AMOUNT_COLOR_STENCIL_AND_PAINT, false},
                               {ColorFamily::Marble, CONFIG::AMOUNT_MARBLE_COLOR, false}};
    LogCapture log;
    for (const Family& f : families) {
        for (int id = 1; id <= f.count; ++id) {
            auto color = DataAssets::LoadColorDataSO(f.family, id);
            // Stops the test, because the next line reads through the pointer.
            ASSERT_NE(color, nullptr) << DataAssets::ColorPath(f.family, id);
            EXPECT_EQ(color->isGlowColor, f.glow) << DataAssets::ColorPath(f.family, id);
        }
    }
    ExpectQuiet(log);
}

TEST_F(ContentAssetsTest, EveryShapeCanBeDrawnFiledAndPolished) {
    LogCapture log;
    for (int id = 1; id <= CONFIG::AMOUNT_NAIL; ++id) {
        SCOPED_TRACE(DataAssets::NailPath(id));
        auto nail = DataAssets::LoadNailDataSO(id);
        auto file = DataAssets::LoadNailFileDataSO(id);
        ASSERT_NE(nail, nullptr);
        ASSERT_NE(file, nullptr);
        EXPECT_NE(DataAssets::LoadNailPolishDataSO(id), nullptr);

        // Gathered over all parts, since the fallback may stand anywhere in the list.
        bool hasFallback = false;
        for (const ShapePartData& part : nail->shapeData.shapeParts) {
            hasFallback = hasFallback || (part.id == 1 && !part.isGlowColor);
            // Parts are tied to the strokes by number: as many file images as the shape's filing
            // data has entries.
            EXPECT_EQ(part.fileImages.size(), file->info.size()) << "part " << part.id << " glow " << part.isGlowColor;
        }
        EXPECT_TRUE(hasFallback) << "no normal part with id 1";
        for (int form = 1; form <= CONFIG::AMOUNT_FORM; ++form) {
            int found = 0;
            // The comparison adds 0 or 1, so a missing form gives 0, a duplicate gives 2, and both
            // fail.
            for (const FormPartData& part : nail->formData.formParts) found += part.id == form;
            EXPECT_EQ(found, 1) << "form " << form;
        }
    }
    ExpectQuiet(log);
}

TEST_F(ContentAssetsTest, EveryMarblePatternHasRings) {
    LogCapture log;
    for (int id = 1; id <= CONFIG::AMOUNT_MARBLE; ++id) {
        auto marble = DataAssets::LoadMarbleDataSO(id);
        // The fields are read right after this, so a null pattern has to end the test.
        ASSERT_NE(marble, nullptr) << id;
        EXPECT_FALSE(marble->rims.empty()) << id;
        EXPECT_FALSE(marble->icon.empty()) << id;
    }
    ExpectQuiet(log);
}

}  // namespace
}  // namespace GamePlay
