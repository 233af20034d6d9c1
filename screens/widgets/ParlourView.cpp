/*
 * Turns furniture levels into picture indexes and a number of standing objects, then applies them
 * to whichever images and objects the view has.
 */
#include "screens/widgets/ParlourView.h"

#include <algorithm>

#include "core/database/DataBaseManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

namespace {
// Negative levels get the last picture too: with 4 pictures, level 2 gives 2, while 7 and -1 both
// give 3.
int PictureFor(int level, std::size_t count) {
    if (count == 0) return -1;
    const int last = static_cast<int>(count) - 1;
    return level < 0 || level > last ? last : level;
}
}  // namespace

ParlourLook ParlourLook::For(int wallLevel, int floorLevel, int interiorLevel, std::size_t wallCount,
                             std::size_t floorCount, std::size_t interiorCount) {
    ParlourLook look;
    look.wall = PictureFor(wallLevel, wallCount);
    look.floor = PictureFor(floorLevel, floorCount);
    // Widened before adding 1, so the largest int level cannot overflow. With 5 objects, level 2
    // gives 3 standing, level -1 gives 1 and level 9 gives 5; with no objects the result is 0.
    const long long standing = std::max(1LL, static_cast<long long>(interiorLevel) + 1);
    look.interiors = static_cast<int>(std::min(standing, static_cast<long long>(interiorCount)));
    return look;
}

ParlourLook ParlourView::Show(int wallLevel, int floorLevel, int interiorLevel) {
    const ParlourLook look =
        ParlourLook::For(wallLevel, floorLevel, interiorLevel, walls.size(), floors.size(), interiors.size());
    // An index of -1 means an empty list, so the image keeps what it had.
    if (wallContent && look.wall >= 0) wallContent->SetSpriteSource(walls[static_cast<std::size_t>(look.wall)]);
    if (floorContent && look.floor >= 0) floorContent->SetSpriteSource(floors[static_cast<std::size_t>(look.floor)]);
    // Every object is set, not just the new ones, so showing a lower level hides those above it.
    for (std::size_t i = 0; i < interiors.size(); ++i)
        if (interiors[i]) interiors[i]->SetActive(static_cast<int>(i) < look.interiors);
    return look;
}

ParlourLook ParlourView::ShowStored() {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (!db) return Show(0, 0, 0);
    return Show(db->GetFurnitureWallId(), db->GetFurnitureFloorId(), db->GetFurnitureInteriorId());
}

}  // namespace CoreUI
