#pragma once
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/FormData.h"
#include "core/data/NailDataSO.h"
#include "core/data/ShapeData.h"

namespace GamePlay {

// The look-ups the polish station and the sequencer share: which pictures of a shape belong to a
// form tool or a powder colour, and how the rubbing's two masks read as one whole percentage.
class NailParts final {
public:
    NailParts() = delete;

    // The form part drawn for form tool formId; an empty part (id -1, no pictures) when the shape
    // has none, so a missing form draws nothing rather than failing.
    static FormPartData GetFormPartData(const NailDataSO& data, int formId);
    // The part of the shape for the colour: the part of the same kind (glow or normal) and id, else
    // the shape's normal part 1, which every shape carries. A shape without even that yields an
    // empty part.
    static ShapePartData GetShapePartData(const NailDataSO& data, const ColorDataSO& color);

    // The two masks' progress (0..1 each, equal weight) as a whole percentage, halves to the even
    // neighbour. The masks count pixels in single precision, so the sum is first settled to a ten
    // thousandth of a percent: 89.5 % measured as 89.49999 is still a half.
    static int RubbedPercent(float progressA, float progressB);

    // The powder jar of the gameplay screen for a colour.
    static std::string PowderJarPath(const ColorDataSO& color);
};

}  // namespace GamePlay
