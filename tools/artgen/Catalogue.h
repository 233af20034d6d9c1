#pragma once
#include <array>
#include <cstdint>

#include "core/data/Catalogue.h"
#include "tools/artgen/Canvas.h"

// The content catalogue as the art pipeline sees it: the game's own (core/data/Catalogue.h), so the
// data assets artgen writes and the sizes the game loops over never disagree, plus the tints only the
// art needs.
namespace Artgen::Catalogue {

using namespace GamePlay::Catalogue;

// Skin tones of the four bodies.
constexpr auto SKIN_RGB = Rows<uint32_t, BODIES>({0xF8DCC9, 0xEDBE9C, 0xC99169, 0x8E5B40});

inline Color NormalPowder(int id) { return Hex(NORMAL_POWDERS_ROWS[id - 1].rgb); }
inline Color GlowPowder(int id) { return Hex(GLOW_POWDER_RGB[id - 1]); }
inline Color StencilColor(int id) { return Hex(STENCIL_COLOR_RGB[id - 1]); }
inline Color MarbleColor(int id) { return Hex(MARBLE_COLOR_RGB[id - 1]); }
inline Color Skin(int body) { return Hex(SKIN_RGB[body - 1]); }

// The house palette for everything that is not a content colour.
inline const Color INK = Hex(0x5B4660);
inline const Color CREAM = Hex(0xFFF7F0);
inline const Color PINK = Hex(0xF7A8C4);
inline const Color ROSE = Hex(0xE86F9A);
inline const Color LILAC = Hex(0xC3B1F0);
inline const Color MINT = Hex(0xA8E6CF);
inline const Color SKY = Hex(0xA9D4F5);
inline const Color BUTTER = Hex(0xFFE3A3);
inline const Color PEACH = Hex(0xFFC8A8);
inline const Color GOLD = Hex(0xF5C451);
inline const Color GREY = Hex(0xC9C3CF);

}  // namespace Artgen::Catalogue
