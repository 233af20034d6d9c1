#pragma once
#include "core/data/ColorDataSO.h"
#include "core/data/FormData.h"
#include "core/data/NailDataSO.h"
#include "core/data/ShapeData.h"

namespace GamePlay {

// The form part of a shape drawn for the form tool `formId`; an empty part (id -1) when the shape has
// none for that form.
FormPartData FindFormPart(const NailDataSO& data, int formId);
// The shape part for a powder colour: the part of the colour's own kind (glow or normal) and id, or
// else the normal part 1 every shape carries; an empty part when even that is missing.
ShapePartData FindShapePart(const NailDataSO& data, const ColorDataSO& color);

}  // namespace GamePlay
