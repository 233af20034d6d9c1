#pragma once
#include <cstddef>
#include <vector>

#include "engine/gfx/SpriteSource.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class GameObject;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// What the parlour shows for a wall, floor and interior level: the picture of each of the first two
// and how many interior objects stand in the room. The home screen and the furniture shop's preview
// both ask this one rule, so the room the player paid for is the room she comes back to.
struct ParlourLook {
    int wall = -1;       // index into the wall pictures; -1 when there are none
    int floor = -1;      // index into the floor pictures; -1 when there are none
    int interiors = 0;   // the first `interiors` interior objects show, the others are hidden

    // A level past the pictures shows the last one. Interior objects accumulate: object i stands
    // once the interior level reaches i, and object 0 always does.
    static ParlourLook For(int wallLevel, int floorLevel, int interiorLevel, std::size_t wallCount,
                           std::size_t floorCount, std::size_t interiorCount);
    bool operator==(const ParlourLook&) const = default;
};

// The parlour itself (template UI/Parlour): the wall, the floor and one object per interior level,
// shown at the levels it is given. Every reference is optional.
class ParlourView : public Engine::Behaviour {
public:
    // Pictures by level; decoded only for the level on show.
    std::vector<Engine::SpriteSource> walls, floors;
    Engine::UIImage* wallContent = nullptr;
    Engine::UIImage* floorContent = nullptr;
    // Entry i belongs to interior level i.
    std::vector<Engine::GameObject*> interiors;

    // Shows the given levels and returns what it showed.
    ParlourLook Show(int wallLevel, int floorLevel, int interiorLevel);
    // The levels the player owns.
    ParlourLook ShowStored();
};

}  // namespace CoreUI
