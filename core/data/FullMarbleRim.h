#pragma once
#include "core/data/ImagePath.h"
#include "engine/base/Math.h"

namespace GamePlay {

// One ring of a marble pattern, from the water's surface down to the nails.
struct FullMarbleRim {
    ImagePath highLayer;   // the ring on the water's surface
    ImagePath lowLayer;    // the ring's spreading drop
    ImagePath border;      // the ring's outline guide
    ImagePath nailLayer;   // the ring's share of the pattern on the nails
    Engine::Vec3 rimsPos;  // where the dropper goes to drop this ring's colour
};

}  // namespace GamePlay
