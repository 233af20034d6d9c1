#pragma once
#include <cstdint>
#include <vector>

#include "core/data/ImagePath.h"

namespace GamePlay {

// The pictures of one nail shape as drawn for one form tool.
struct FormPartData {
    std::int32_t id = -1;  // form tool id 1..9
    ImagePath borderForm;
    ImagePath surfaceForm;
};

struct FormData {
    std::vector<FormPartData> formParts;
};

}  // namespace GamePlay
