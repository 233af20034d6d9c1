#pragma once
#include <vector>

#include "core/data/NailFileInfo.h"

namespace GamePlay {

// The filing strokes of one nail shape, at "NailFileDataSO/" + shape id: one per nail, in order.
struct NailFileDataSO {
    std::vector<NailFileInfo> info;
};

}  // namespace GamePlay
