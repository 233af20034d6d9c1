#pragma once
#include <array>

#include "tools/artgen/Canvas.h"

// The nine nail-extension form tools: paper forms that differ in colour and print.
namespace Artgen::Forms {

enum class Print { Grid, Dots, Hearts, Stars, Stripes, Scales, Sparkle, Waves, Flowers };

struct Style {
    uint32_t paper;
    uint32_t accent;
    Print print;
};

constexpr std::array<Style, 9> STYLES = {{
    {0xFFFFFF, 0xE86F9A, Print::Grid},
    {0xFFE1EC, 0xD45C8A, Print::Dots},
    {0xE9E1FF, 0x8C6FD8, Print::Hearts},
    {0xDFF3FF, 0x4F95D6, Print::Stars},
    {0xDDF7EA, 0x3FA77A, Print::Stripes},
    {0xFFF1D6, 0xD69A2E, Print::Scales},
    {0xF3E8FF, 0xB266E0, Print::Sparkle},
    {0xE0FAFA, 0x2FA5B0, Print::Waves},
    {0xFFE6DA, 0xE0734F, Print::Flowers},
}};

inline Color Paper(int form) { return Hex(STYLES[form - 1].paper); }
inline Color Accent(int form) { return Hex(STYLES[form - 1].accent); }

// Paints the form's print inside the current clip over the box lo..hi (current coordinates).
void PaintPrint(Canvas& c, int form, Vec2 lo, Vec2 hi, double cell);

}  // namespace Artgen::Forms
