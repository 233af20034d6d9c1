#pragma once
#include <vector>

#include "core/data/FullMarbleRim.h"
#include "core/data/ImagePath.h"

namespace GamePlay {

// One marble pattern, at "MarbleDataSO/" + id. Rims run inner to outer, in the order the colours are
// dropped; their count is the number of colours the pattern takes.
struct MarbleDataSO {
    ImagePath icon;
    std::vector<FullMarbleRim> rims;
};

}  // namespace GamePlay
