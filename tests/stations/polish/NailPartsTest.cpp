#include <gtest/gtest.h>

#include <string>

#include "stations/polish/NailParts.h"

using GamePlay::ColorDataSO;
using GamePlay::NailDataSO;
using GamePlay::NailParts;

namespace {

// A shape with forms 1 and 3, the normal fallback part 1, normal part 5, and glow parts 2 and 5.
NailDataSO Shape() {
    NailDataSO shape;
    shape.id = 4;
    shape.formData.formParts = {{1, "Border/1", "Surface/1"}, {3, "Border/3", "Surface/3"}};
    auto part = [](int id, bool glow) {
        GamePlay::ShapePartData p;
        p.id = id;
        p.isGlowColor = glow;
        p.uncutImage = std::string(glow ? "Glow/" : "Normal/") + std::to_string(id);
        return p;
    };
    shape.shapeData.shapeParts = {part(5, true), part(1, false), part(5, false), part(2, true)};
    return shape;
}

ColorDataSO Colour(int id, bool glow) {
    ColorDataSO c;
    c.id = id;
    c.isGlowColor = glow;
    return c;
}

TEST(NailParts, FormPartIsTheOneForTheFormToolOrAnEmptyPart) {
    const NailDataSO shape = Shape();
    struct Case {
        int formId;
        int expectedId;
        const char* surface;
    } cases[] = {{1, 1, "Surface/1"}, {3, 3, "Surface/3"}, {2, -1, ""}, {9, -1, ""}, {-1, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formId);
        const auto part = NailParts::GetFormPartData(shape, c.formId);
        EXPECT_EQ(part.id, c.expectedId);
        EXPECT_EQ(part.surfaceForm, c.surface);
        EXPECT_EQ(part.borderForm.empty(), c.expectedId < 0);
    }
}

TEST(NailParts, ShapePartMatchesKindAndIdAndFallsBackToNormalOne) {
    const NailDataSO shape = Shape();
    struct Case {
        int colourId;
        bool glow;
        const char* expected;
    } cases[] = {
        {5, false, "Normal/5"},  // same id in both kinds: the kind decides
        {5, true, "Glow/5"},    {2, true, "Glow/2"},   {2, false, "Normal/1"},  // no normal part 2
        {4, true, "Normal/1"},  // no glow part 4: the normal part 1, not another glow part
        {9, false, "Normal/1"}, {1, true, "Normal/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colourId) + (c.glow ? " glow" : " normal"));
        EXPECT_EQ(NailParts::GetShapePartData(shape, Colour(c.colourId, c.glow)).uncutImage, c.expected);
    }
}

TEST(NailParts, AShapeWithoutItsFallbackPartYieldsAnEmptyPart) {
    NailDataSO shape = Shape();
    std::erase_if(shape.shapeData.shapeParts, [](const auto& p) { return !p.isGlowColor && p.id == 1; });
    const auto part = NailParts::GetShapePartData(shape, Colour(7, false));
    EXPECT_EQ(part.id, -1);
    EXPECT_TRUE(part.uncutImage.empty());
}

TEST(NailParts, PowderJarPathFollowsTheColoursFamilyAndId) {
    EXPECT_EQ(NailParts::PowderJarPath(Colour(3, true)), "ColorIcons/Powders/Glow/3/Powder.png");
    EXPECT_EQ(NailParts::PowderJarPath(Colour(3, false)), "ColorIcons/Powders/Normal/3/Powder.png");
    EXPECT_EQ(NailParts::PowderJarPath(Colour(10, true)), "ColorIcons/Powders/Glow/10/Powder.png");
}

TEST(NailParts, RubbedPercentRoundsTheAverageHalvesToEven) {
    struct Case {
        float a, b;
        int expected;
    } cases[] = {
        {0.90f, 0.89f, 90},    // 89.5: a half, to the even 90
        {0.88f, 0.89f, 88},    // 88.5: to the even 88
        {0.905f, 0.905f, 90},  // 90.5: to the even 90
        {0.915f, 0.915f, 92},  // 91.5: to the even 92
        {1.0f, 0.0f, 50},      // one mask done, the other untouched: the masks weigh the same
        {0.0f, 0.0f, 0},        {1.0f, 1.0f, 100}, {0.8949f, 0.8949f, 89},  // just under a half stays under
        {0.8951f, 0.8951f, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(NailParts::RubbedPercent(c.a, c.b), c.expected);
    }
}

}  // namespace
