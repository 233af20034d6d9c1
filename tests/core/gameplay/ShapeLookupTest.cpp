/*
 * Checks how a shape's part is picked for a colour and how a form part is found by id, using one
 * hand-built shape and no running game. A colour gets the part with both its id and its kind,
 * otherwise normal part 1, otherwise an empty part with id -1. Form parts have no such fallback.
 */
#include <gtest/gtest.h>

#include "core/gameplay/GamePlayController.h"
#include "core/gameplay/ShapeLookup.h"

namespace {

using GamePlay::ColorDataSO;
using GamePlay::NailDataSO;
using GamePlay::ShapePartData;

// A shape with the normal fallback part 1, a normal part 5 and glow parts 2 and 3.
NailDataSO Shape() {
    NailDataSO data;
    data.formData.formParts = {{3, "Forms/3/Border", "Forms/3/Surface"}, {7, "Forms/7/Border", "Forms/7/Surface"}};
    // The image path spells out kind and id, as in "Glow/2", so comparing one string shows which
    // part was picked.
    auto part = [](int id, bool glow) {
        ShapePartData p;
        p.id = id;
        p.isGlowColor = glow;
        p.cutImage = std::string(glow ? "Glow/" : "Normal/") + std::to_string(id);
        return p;
    };
    // Normal part 1 is not first, so a lookup that merely fell back to the first entry would give
    // "Glow/2" and fail.
    data.shapeData.shapeParts = {part(2, true), part(1, false), part(5, false), part(3, true)};
    return data;
}

ColorDataSO Colour(int id, bool glow) {
    ColorDataSO c;
    c.id = id;
    c.isGlowColor = glow;
    return c;
}

// `name` becomes the test's suffix, so it must be unique and use only characters allowed in a test
// name.
struct PartCase {
    const char* name;
    int colourId;
    bool glow;
    const char* expected;
};

class ShapePart : public ::testing::TestWithParam<PartCase> {};

TEST_P(ShapePart, PicksTheColoursOwnKindOrFallsBackToNormalPartOne) {
    const PartCase c = GetParam();
    const NailDataSO shape = Shape();
    EXPECT_EQ(GamePlay::GamePlayController::GetShapePartData(shape, Colour(c.colourId, c.glow)).cutImage, c.expected);
}

// Glow colour 4 matches no glow part, so it gets "Normal/1", not a glow part with another id.
INSTANTIATE_TEST_SUITE_P(Cases, ShapePart,
                         ::testing::Values(PartCase{"GlowOfItsOwn", 3, true, "Glow/3"},
                                           PartCase{"NormalOfItsOwn", 5, false, "Normal/5"},
                                           PartCase{"GlowMissing", 4, true, "Normal/1"},
                                           PartCase{"NormalMissing", 9, false, "Normal/1"},
                                           // Ids repeat across kinds: a normal 2 is not the glow 2.
                                           PartCase{"NormalWhereOnlyGlowHasTheId", 2, false, "Normal/1"},
                                           PartCase{"GlowWhereOnlyNormalHasTheId", 5, true, "Normal/1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapePart, AShapeWithoutTheFallbackGivesAnEmptyPart) {
    NailDataSO bare;
    EXPECT_EQ(GamePlay::FindShapePart(bare, Colour(1, false)).id, -1);
}

// Form 7 is the second entry, so the match is by id and not by position.
TEST(FormPart, FindsTheFormToolsPartOrAnEmptyOne) {
    const NailDataSO shape = Shape();
    EXPECT_EQ(GamePlay::GamePlayController::GetFormPartData(shape, 7).surfaceForm, "Forms/7/Surface");
    const GamePlay::FormPartData missing = GamePlay::GamePlayController::GetFormPartData(shape, 4);
    EXPECT_EQ(missing.id, -1);
    EXPECT_TRUE(missing.borderForm.empty() && missing.surfaceForm.empty());
}

}  // namespace
