#pragma once
#include <cstdint>
#include <vector>

#include "core/data/ImagePath.h"

namespace GamePlay {

// The pictures of one nail shape in one powder colour. Normal and glow colours share ids, so a part
// is picked by id and isGlowColor together.
struct ShapePartData {
    std::int32_t id = -1;        // powder colour id
    bool isSingleColor = false;  // authored; the game does not read it
    bool isGlowColor = false;
    ImagePath cutImage;
    ImagePath uncutImage;
    // One per nail in filing order: image i shows the hand once nail i has been filed.
    std::vector<ImagePath> fileImages;
};

struct ShapeData {
    std::vector<ShapePartData> shapeParts;
};

}  // namespace GamePlay
