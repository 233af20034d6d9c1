#pragma once
#include <cstdint>

#include "core/data/FormData.h"
#include "core/data/ImagePath.h"
#include "core/data/ShapeData.h"

namespace GamePlay {

// One nail shape, at "NailDataSO/" + id.
struct NailDataSO {
    std::int32_t id = -1;
    ImagePath borderNail;
    ImagePath highlight;
    // First game day on which the shape is available; above 0 it is also a new item to ask for.
    std::int32_t dayUnlock = 0;
    FormData formData;
    ShapeData shapeData;
};

}  // namespace GamePlay
