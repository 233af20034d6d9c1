// The one rule for what the parlour shows at a set of levels, used by the home screen and the
// furniture shop's preview alike.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "screens/widgets/ParlourView.h"
#include "tools/artgen/Palette.h"

namespace CoreUI {
namespace {

struct LookCase {
    int wall, floor, interior;
    ParlourLook look;
};

TEST(ParlourLook, PicturesFallBackToTheLastAndInteriorObjectsAccumulate) {
    // Six pictures of each and six interior objects, as the game's parlour has.
    for (const LookCase c : {
             LookCase{0, 0, 0, {0, 0, 1}},
             LookCase{2, 4, 1, {2, 4, 2}},
             LookCase{5, 5, 5, {5, 5, 6}},
             LookCase{9, 6, 12, {5, 5, 6}},   // past the highest level: the last picture, every object
             LookCase{-1, -7, -3, {5, 5, 1}},  // a broken store: the last picture, and object 0 still stands
         }) {
        EXPECT_EQ(ParlourLook::For(c.wall, c.floor, c.interior, 6, 6, 6), c.look)
            << c.wall << "/" << c.floor << "/" << c.interior;
    }
}

TEST(ParlourLook, AParlourWithoutPicturesOrObjectsShowsNothing) {
    EXPECT_EQ(ParlourLook::For(2, 2, 2, 0, 0, 0), (ParlourLook{-1, -1, 0}));
    EXPECT_EQ(ParlourLook::For(3, 0, 4, 2, 1, 3), (ParlourLook{1, 0, 3}));
}

// Every customer against every room the player can own: her clothes never come close to a colour of
// the wall, the floor, an interior object that stands or the work table, so her figure never melts
// into the room (a sweater in the plant's mint did).
TEST(ParlourLook, NoCustomersClothesShareAColourWithAnyRoom) {
    namespace P = Artgen::Palette;
    const int levels = GamePlay::Catalogue::FURNITURE_LEVELS;
    for (int wall = 0; wall < levels; ++wall)
        for (int floor = 0; floor < levels; ++floor)
            for (int interior = 0; interior < levels; ++interior) {
                const ParlourLook look =
                    ParlourLook::For(wall, floor, interior, P::WALL.size(), P::FLOOR.size(), levels);
                std::vector<uint32_t> room{P::WALL[static_cast<std::size_t>(look.wall)],
                                           P::FLOOR[static_cast<std::size_t>(look.floor)]};
                room.insert(room.end(), P::TABLE.begin(), P::TABLE.end());
                for (const P::InteriorTone& tone : P::INTERIOR)
                    if (tone.level < look.interiors) room.push_back(tone.rgb);
                for (std::size_t customer = 0; customer < P::CLOTHES.size(); ++customer)
                    for (const uint32_t colour : room) {
                        std::ostringstream where;
                        where << "customer " << customer + 1 << " at wall " << wall << ", floor " << floor
                              << ", interior " << interior << ": clothes " << std::hex << P::CLOTHES[customer]
                              << " against " << colour;
                        EXPECT_GE(P::Distance(P::CLOTHES[customer], colour), P::CLOTHES_APART_FROM_ROOM)
                            << where.str();
                    }
            }
}

// The measure the rule stands on: the same colour is 0 apart, black and white 100, two mints a hair
// apart close, and a deep tone far from the room's pastels.
TEST(ParlourLook, ColourDistanceMatchesWhatTheEyeSees) {
    namespace P = Artgen::Palette;
    EXPECT_NEAR(P::Distance(P::MINT, P::MINT), 0, 1e-9);
    EXPECT_NEAR(P::Distance(0x000000, 0xFFFFFF), 100, 0.1);
    EXPECT_NEAR(P::Distance(P::PINK, P::INK), P::Distance(P::INK, P::PINK), 1e-9);
    EXPECT_LT(P::Distance(0xA8E6CF, 0xA9E3CC), 3) << "two mints a hair apart";
    EXPECT_GT(P::Distance(0x8C2F45, P::WALL[0]), P::CLOTHES_APART_FROM_ROOM);
}

}  // namespace
}  // namespace CoreUI
