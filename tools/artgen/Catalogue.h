#pragma once
#include <array>
#include <cstdint>

#include "core/data/Catalogue.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Palette.h"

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

// The house palette for everything that is not a content colour (tools/artgen/Palette.h).
inline const Color INK = Hex(Palette::INK);
inline const Color CREAM = Hex(Palette::CREAM);
inline const Color PINK = Hex(Palette::PINK);
inline const Color ROSE = Hex(Palette::ROSE);
inline const Color LILAC = Hex(Palette::LILAC);
inline const Color MINT = Hex(Palette::MINT);
inline const Color SKY = Hex(Palette::SKY);
inline const Color BUTTER = Hex(Palette::BUTTER);
inline const Color PEACH = Hex(Palette::PEACH);
inline const Color GOLD = Hex(Palette::GOLD);
inline const Color GREY = Hex(Palette::GREY);

}  // namespace Artgen::Catalogue
