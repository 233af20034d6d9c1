#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The content catalogue, written once. Each catalogue is numbered 1..N; where the game or the art
// pipeline needs a value per entry the catalogue holds the rows and the size follows from them, and
// where only the art knows the entries (accessories, patterns, tools, customers) the size is written
// here and the art's table is made with Rows, which does not compile with a row too few or too many.
// CONFIG's sizes, tools/artgen, the list popups and the content check all read this header; see
// "Adding content" in docs/architecture.md.
namespace GamePlay::Catalogue {

// A table kept beside a catalogue of N entries: exactly one row per entry, or a compile error.
template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N> Rows(T (&&rows)[M]) {
    static_assert(M == N, "this table needs exactly one row per catalogue entry (see core/data/Catalogue.h)");
    std::array<T, N> table{};
    for (std::size_t i = 0; i < N; ++i) table[i] = rows[i];
    return table;
}

// Nail shapes ("NailDataSO/<id>"): the first game day each is available (0: from the start).
struct Shape {
    const char* name;
    int dayUnlock;
};
// One new shape or powder every day or two until day 14; shape 2 is the first thing that unlocks.
inline constexpr std::array SHAPES = std::to_array<Shape>(
    {{"Square", 0}, {"Round", 1}, {"Oval", 3}, {"Almond", 6}, {"Stiletto", 9}, {"Coffin", 12}, {"Squoval", 14}});

// Normal powders ("ColorDataSO/Powders/Normal/<id>"): tint and unlock day.
struct Powder {
    std::uint32_t rgb;
    int dayUnlock;
};
inline constexpr std::array NORMAL_POWDERS_ROWS = std::to_array<Powder>({{0xF59DB5, 0},
                                                                         {0xB9A2EC, 0},
                                                                         {0x8FD9B8, 2},
                                                                         {0xFBB98C, 4},
                                                                         {0x8DBFF5, 5},
                                                                         {0xF9E07E, 7},
                                                                         {0xF3807E, 8},
                                                                         {0xD99ED9, 10},
                                                                         {0x5CB8BE, 11},
                                                                         {0xD9364F, 12},
                                                                         {0xE9C2AE, 13},
                                                                         {0x6470C0, 13},
                                                                         {0x9DB884, 14}});
// Glow powders ("ColorDataSO/Powders/Glow/<id>"), open whenever the glow tab is.
inline constexpr std::array GLOW_POWDER_RGB = std::to_array<std::uint32_t>(
    {0xFF5CB0, 0x9B5CFF, 0x3FE0E8, 0xA8F046, 0xFF8A3D, 0xFFD23F, 0x8FD6FF, 0xF04BD8, 0x2ED6A8, 0xF0A38F});
// The colours stencils and painting share ("ColorDataSO/StencilsAndPaint/<id>").
inline constexpr std::array STENCIL_COLOR_RGB = std::to_array<std::uint32_t>(
    {0xFFFFFF, 0x3A3346, 0xE8495F, 0xF78FB3, 0xFF9F55, 0xFFD95A, 0x6CC98A, 0x5AA5E8, 0x9D7BE0, 0xE0B354, 0x8A5A44});
// Marble colours ("ColorDataSO/Marble/<id>").
inline constexpr std::array MARBLE_COLOR_RGB = std::to_array<std::uint32_t>(
    {0xFFFFFF, 0xF7A1C4, 0xA9C8F7, 0xB5E8C8, 0xFFE08A, 0xC7A6F0, 0xFF9A8A, 0x4C4A63, 0x7FD6E0, 0xE8B86B});

inline constexpr int NAIL_SHAPES = static_cast<int>(SHAPES.size());
inline constexpr int NORMAL_POWDERS = static_cast<int>(NORMAL_POWDERS_ROWS.size());
inline constexpr int GLOW_POWDERS = static_cast<int>(GLOW_POWDER_RGB.size());
inline constexpr int STENCIL_COLORS = static_cast<int>(STENCIL_COLOR_RGB.size());
inline constexpr int MARBLE_COLORS = static_cast<int>(MARBLE_COLOR_RGB.size());

// Stencils ("Stencils/<id>"); the last ones are the special stencils, each with its own colour
// and behind a rewarded advertisement for a customer who is not a VIP.
inline constexpr int STENCILS = 25;
inline constexpr int FIRST_SPECIAL_STENCIL = 21;
inline constexpr int SPECIAL_STENCILS = STENCILS - FIRST_SPECIAL_STENCIL + 1;
// The one stencil colour id each special stencil takes, from FIRST_SPECIAL_STENCIL on.
inline constexpr auto SPECIAL_STENCIL_COLOR = Rows<int, SPECIAL_STENCILS>({4, 11, 7, 2, 2});

// Accessories ("Accessories/<id>"); their pictures are tools/artgen/AccessoryArt.cpp's rows.
inline constexpr int ACCESSORIES = 17;
// Marble patterns ("MarbleDataSO/<id>"); their rings are tools/artgen/MarbleArt.cpp's rows.
inline constexpr int MARBLES = 10;
// Customers ("CustomerDataSO/<id>") and the bodies their hands are drawn from.
inline constexpr int CUSTOMERS = 12;
inline constexpr int BODIES = 4;
// Tools of the tool shop: nail forms, files and drills (tools/artgen/ToolArt.cpp draws them).
inline constexpr int FORMS = 9;
inline constexpr int FILES = 8;
inline constexpr int DRILLS = 7;
// Levels of each furniture piece (wall, floor, interior).
inline constexpr int FURNITURE_LEVELS = 6;

}  // namespace GamePlay::Catalogue
