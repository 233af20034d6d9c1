#pragma once
#include <array>
#include <cstdint>

#include "tools/artgen/Canvas.h"

// The content catalogue as the art pipeline knows it: sizes, tints, unlock days. The data assets
// written by artgen take their values from here, so an icon and the tint the game applies never disagree.
namespace Artgen::Catalogue {

constexpr int NAIL_SHAPES = 7;
constexpr int NORMAL_POWDERS = 13;
constexpr int GLOW_POWDERS = 10;
constexpr int STENCIL_COLORS = 11;
constexpr int STENCILS = 25;
constexpr int ACCESSORIES = 17;
constexpr int MARBLES = 10;
constexpr int MARBLE_COLORS = 10;
constexpr int CUSTOMERS = 12;
constexpr int BODIES = 4;
constexpr int FORMS = 9;
constexpr int FILES = 8;
constexpr int DRILLS = 7;
constexpr int FURNITURE_LEVELS = 6;
constexpr int FIRST_SPECIAL_STENCIL = 21;

// Shapes 1..7.
constexpr std::array<const char*, NAIL_SHAPES> SHAPE_NAMES = {"Square",   "Round",  "Oval",   "Almond",
                                                              "Stiletto", "Coffin", "Squoval"};
// One new shape or powder every day or two until day 14; shape 2 is the first thing that unlocks.
constexpr std::array<int, NAIL_SHAPES> SHAPE_DAY_UNLOCK = {0, 1, 3, 6, 9, 12, 14};
constexpr std::array<int, NORMAL_POWDERS> POWDER_DAY_UNLOCK = {0, 0, 2, 4, 5, 7, 8, 10, 11, 12, 13, 13, 14};

constexpr std::array<uint32_t, NORMAL_POWDERS> NORMAL_POWDER_RGB = {0xF59DB5, 0xB9A2EC, 0x8FD9B8, 0xFBB98C, 0x8DBFF5,
                                                                    0xF9E07E, 0xF3807E, 0xD99ED9, 0x5CB8BE, 0xD9364F,
                                                                    0xE9C2AE, 0x6470C0, 0x9DB884};
constexpr std::array<uint32_t, GLOW_POWDERS> GLOW_POWDER_RGB = {0xFF5CB0, 0x9B5CFF, 0x3FE0E8, 0xA8F046, 0xFF8A3D,
                                                                0xFFD23F, 0x8FD6FF, 0xF04BD8, 0x2ED6A8, 0xF0A38F};
constexpr std::array<uint32_t, STENCIL_COLORS> STENCIL_RGB = {
    0xFFFFFF, 0x3A3346, 0xE8495F, 0xF78FB3, 0xFF9F55, 0xFFD95A, 0x6CC98A, 0x5AA5E8, 0x9D7BE0, 0xE0B354, 0x8A5A44};
constexpr std::array<uint32_t, MARBLE_COLORS> MARBLE_RGB = {0xFFFFFF, 0xF7A1C4, 0xA9C8F7, 0xB5E8C8, 0xFFE08A,
                                                            0xC7A6F0, 0xFF9A8A, 0x4C4A63, 0x7FD6E0, 0xE8B86B};

// The special stencils carry their own colours and may take only this stencil colour id each.
constexpr std::array<int, 5> SPECIAL_STENCIL_COLOR = {4, 11, 7, 2, 2};

// Skin tones of the four bodies.
constexpr std::array<uint32_t, BODIES> SKIN_RGB = {0xF8DCC9, 0xEDBE9C, 0xC99169, 0x8E5B40};

inline Color NormalPowder(int id) { return Hex(NORMAL_POWDER_RGB[id - 1]); }
inline Color GlowPowder(int id) { return Hex(GLOW_POWDER_RGB[id - 1]); }
inline Color StencilColor(int id) { return Hex(STENCIL_RGB[id - 1]); }
inline Color MarbleColor(int id) { return Hex(MARBLE_RGB[id - 1]); }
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
