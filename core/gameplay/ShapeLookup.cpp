/*
 * Searches a shape's part lists in order and returns a copy of the first match, so a miss yields a
 * default part instead of an error.
 */
#include "core/gameplay/ShapeLookup.h"

namespace GamePlay {

FormPartData FindFormPart(const NailDataSO& data, int formId) {
    for (const FormPartData& part : data.formData.formParts)
        if (part.id == formId) return part;
    return FormPartData{};
}

ShapePartData FindShapePart(const NailDataSO& data, const ColorDataSO& color) {
    const std::vector<ShapePartData>& parts = data.shapeData.shapeParts;
    for (const ShapePartData& part : parts)
        if (part.isGlowColor == color.isGlowColor && part.id == color.id) return part;
    // Glow colour 3 without a glow part 3 gets normal part 1, not normal part 3.
    for (const ShapePartData& part : parts)
        if (!part.isGlowColor && part.id == 1) return part;
    return ShapePartData{};
}

}  // namespace GamePlay
