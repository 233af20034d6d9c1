// The one rule for what the parlour shows at a set of levels, used by the home screen and the
// furniture shop's preview alike.
#include <gtest/gtest.h>

#include "screens/widgets/ParlourView.h"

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

}  // namespace
}  // namespace CoreUI
