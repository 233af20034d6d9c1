/*
 * Checks the rule that decides whether a finished nail design answers a customer's request, and
 * the money that follows from the answer. Each table row pairs a request with an optional edit;
 * the test builds a plain design, applies the edit and compares the verdict with the row's
 * expectation. A second test pins the four pay amounts. The design is built in memory, so no game
 * has to be booted and a row depends on nothing but its own values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/gameplay/RequestGrading.h"

namespace {

using GamePlay::CustomerRequestType;
using GamePlay::GradedDesign;
using GamePlay::RequestGrading;

struct GradeCase {
    const char* name;
    GamePlay::CustomerRequestData request;
    // Edits the plain design in place; an empty function leaves it as it is.
    std::function<void(GradedDesign&)> design;
    bool met;
};

class Grading : public testing::TestWithParam<GradeCase> {};

// The design every case starts from: shape 1 in normal powder 1, no decoration.
std::shared_ptr<const GamePlay::ColorDataSO> Powder(int id, bool glow) {
    // Filled through a non-const pointer first, because the returned pointer is to const and
    // allows no later change.
    auto colour = std::make_shared<GamePlay::ColorDataSO>();
    colour->id = id;
    colour->isGlowColor = glow;
    return colour;
}

GradedDesign Plain() {
    GradedDesign design;
    auto shape = std::make_shared<GamePlay::NailDataSO>();
    shape->id = 1;
    design.nailData.nailSO = shape;
    design.nailData.colorSO = Powder(1, false);
    return design;
}

TEST_P(Grading, ComparesOnlyTheIdsTheRequestNames) {
    const GradeCase c = GetParam();
    GradedDesign design = Plain();
    // Both pointers must be set here, or a row expecting a miss could pass merely because the
    // starting design was incomplete.
    ASSERT_TRUE(design.nailData.nailSO && design.nailData.colorSO);
    // Calling an empty std::function throws, so rows given {} must skip this.
    if (c.design) c.design(design);
    EXPECT_EQ(RequestGrading::IsRequestMet(c.request, design), c.met);
}

// The name function turns each row's name into part of the test's name, so names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, Grading,
    testing::Values(
        GradeCase{"NoRequestIsAlwaysMet", {CustomerRequestType::None, -1}, {}, true},
        GradeCase{"AnIdOfZeroAsksForNothing", {CustomerRequestType::Stencil, 0}, {}, true},
        GradeCase{"TypeNoneWithAnId", {CustomerRequestType::None, 4}, {}, true},
        GradeCase{"ShapeMet", {CustomerRequestType::Shape, 1}, {}, true},
        GradeCase{"ShapeMissed", {CustomerRequestType::Shape, 2}, {}, false},
        GradeCase{"ColourMet", {CustomerRequestType::Color, 1}, {}, true},
        GradeCase{"ColourMissed", {CustomerRequestType::Color, 2}, {}, false},
        GradeCase{"GlowColourOfTheSameIdIsWrong",
                  {CustomerRequestType::Color, 1},
                  [](GradedDesign& d) { d.nailData.colorSO = Powder(1, true); },
                  false},
        GradeCase{"StencilMet", {CustomerRequestType::Stencil, 3}, [](GradedDesign& d) { d.stencilData.id = 3; }, true},
        GradeCase{
            "AnotherStencil", {CustomerRequestType::Stencil, 3}, [](GradedDesign& d) { d.stencilData.id = 4; }, false},
        GradeCase{"StencilRequestAnsweredWithMarble",
                  {CustomerRequestType::Stencil, 3},
                  [](GradedDesign& d) { d.marbleData.id = 3; },
                  false},
        GradeCase{
            "AccessoryMet", {CustomerRequestType::Accessory, 5}, [](GradedDesign& d) { d.accessoryData.id = 5; }, true},
        GradeCase{"NoAccessory", {CustomerRequestType::Accessory, 5}, {}, false},
        GradeCase{"MarbleMet", {CustomerRequestType::Marble, 2}, [](GradedDesign& d) { d.marbleData.id = 2; }, true},
        GradeCase{
            "AnotherMarble", {CustomerRequestType::Marble, 2}, [](GradedDesign& d) { d.marbleData.id = 7; }, false},
        GradeCase{"NoDesignAtAllMissesAShape",
                  {CustomerRequestType::Shape, 1},
                  [](GradedDesign& d) { d = GradedDesign{}; },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first argument is whether the request was met, the second whether the customer is a VIP: 320
// or 260, doubled to 640 or 520.
TEST(GradingPay, MetOrMissedAndDoubledForAVip) {
    EXPECT_EQ(RequestGrading::BonusMoney(true, false), 320);
    EXPECT_EQ(RequestGrading::BonusMoney(false, false), 260);
    EXPECT_EQ(RequestGrading::BonusMoney(true, true), 640);
    EXPECT_EQ(RequestGrading::BonusMoney(false, true), 520);
}

}  // namespace
