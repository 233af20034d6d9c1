/*
 * Picks form and shape parts by linear search, with fallbacks in place of errors, and turns mask
 * progress into a percentage and a colour into a jar path.
 */
#include "stations/polish/NailParts.h"

#include <cmath>

namespace GamePlay {

FormPartData NailParts::GetFormPartData(const NailDataSO& data, int formId) {
    for (const FormPartData& part : data.formData.formParts)
        if (part.id == formId) return part;
    return FormPartData{};
}

ShapePartData NailParts::GetShapePartData(const NailDataSO& data, const ColorDataSO& color) {
    const auto& parts = data.shapeData.shapeParts;
    // An exact match anywhere in the list wins before the fallback is tried, so list order does
    // not matter between the two.
    for (const ShapePartData& part : parts)
        if (part.isGlowColor == color.isGlowColor && part.id == color.id) return part;
    for (const ShapePartData& part : parts)
        if (!part.isGlowColor && part.id == 1) return part;
    return ShapePartData{};
}

// Progress 0.79 and 1.0 gives 89.5, which rounds to 90; 88.5 would round to 88.
int NailParts::RubbedPercent(float progressA, float progressB) {
    const double percent = (static_cast<double>(progressA) + static_cast<double>(progressB)) / 2.0 * 100.0;
    const double settled = std::round(percent * 1e4) / 1e4;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(settled));
}

std::string NailParts::PowderJarPath(const ColorDataSO& color) {
    return std::string("ColorIcons/Powders/") + (color.isGlowColor ? "Glow/" : "Normal/") + std::to_string(color.id) +
           "/Powder.png";
}

}  // namespace GamePlay
