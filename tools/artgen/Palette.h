#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "core/data/Catalogue.h"

// The colours of the parlour and of the customers who stand in it, as plain 0xRRGGBB values, and the
// one rule that keeps them apart: a customer's clothes are never close to a colour of the room behind
// her, so her figure never melts into the plant, the armchair or the work table. Header-only and free
// of the drawing library, so the game's tests read the same tables the art is drawn from.
namespace Artgen::Palette {

using GamePlay::Catalogue::Rows;

// The house palette for everything that is not a content colour.
inline constexpr uint32_t INK = 0x5B4660;
inline constexpr uint32_t CREAM = 0xFFF7F0;
inline constexpr uint32_t PINK = 0xF7A8C4;
inline constexpr uint32_t ROSE = 0xE86F9A;
inline constexpr uint32_t LILAC = 0xC3B1F0;
inline constexpr uint32_t MINT = 0xA8E6CF;
inline constexpr uint32_t SKY = 0xA9D4F5;
inline constexpr uint32_t BUTTER = 0xFFE3A3;
inline constexpr uint32_t PEACH = 0xFFC8A8;
inline constexpr uint32_t GOLD = 0xF5C451;
inline constexpr uint32_t GREY = 0xC9C3CF;
inline constexpr uint32_t WHITE = 0xFFFFFF;
// The shelf and the flower stand's light wood, and its darker edge.
inline constexpr uint32_t WOOD = 0xF1E4D8;
inline constexpr uint32_t WOOD_EDGE = 0xD9C3B0;
// The mirror's glass, top to bottom, and its bulbs.
inline constexpr uint32_t GLASS_TOP = 0xE6F4FF;
inline constexpr uint32_t GLASS_BOTTOM = 0xC4E0F5;
inline constexpr uint32_t BULB = 0xFFF6C8;

// The wall and the floor of each furniture level.
inline constexpr auto WALL =
    Rows<uint32_t, GamePlay::Catalogue::FURNITURE_LEVELS>({0xF3EDE6, 0xFBE3EA, 0xE8E2FA, 0xDFF3EC, 0xFFF0D9, 0xF6DDF0});
inline constexpr auto FLOOR =
    Rows<uint32_t, GamePlay::Catalogue::FURNITURE_LEVELS>({0xD9CFC4, 0xE8C9A8, 0xC9B8A8, 0xF2E4E9, 0xBFD9D2, 0xE3D2F0});

// What each interior object is painted in, by the level that brings it: the plant, the lamp, the
// armchair, the shelf, the mirror and the vase of flowers. The shelf's polish bottles are left out:
// thumb-sized dabs of every powder colour, too small to hide anyone.
struct InteriorTone {
    int level;
    uint32_t rgb;
};
inline constexpr auto INTERIOR = std::to_array<InteriorTone>({
    {0, PEACH}, {0, MINT},                                                 // the potted plant
    {1, INK}, {1, BUTTER},                                                 // the floor lamp
    {2, PINK}, {2, INK},                                                   // the armchair
    {3, WOOD}, {3, WOOD_EDGE}, {3, INK},                                   // the shelf
    {4, GOLD}, {4, GLASS_TOP}, {4, GLASS_BOTTOM}, {4, BULB},               // the mirror
    {5, WOOD}, {5, WOOD_EDGE}, {5, SKY}, {5, ROSE}, {5, PINK}, {5, BUTTER}, {5, MINT}, {5, CREAM},  // the flowers
});
// The work table in front of the customer, always there.
inline constexpr std::array<uint32_t, 3> TABLE{WHITE, PINK, CREAM};

// Each customer's clothes (dress, sleeves), by customer id - 1: deeper tones than the room's pastels.
inline constexpr auto CLOTHES = Rows<uint32_t, GamePlay::Catalogue::CUSTOMERS>({
    0xE0604F,  // coral
    0x4A6FD0,  // cobalt
    0x2E9C9A,  // teal
    0x4E9A5A,  // leaf green
    0x6A5ACD,  // violet
    0xE9803A,  // orange
    0x1E8C6E,  // emerald
    0x2F7FC1,  // cerulean
    0x8E4A9E,  // plum
    0xC8323C,  // red
    0x8C2F45,  // burgundy
    0xB8652E,  // terracotta
});

// How far apart two colours look: the distance between them in CIE L*a*b* (1976), where about 2 is
// the smallest difference an eye notices and two colours 30 apart never read as one.
inline double Distance(uint32_t a, uint32_t b) {
    struct Lab {
        double l, a, b;
    };
    const auto toLab = [](uint32_t rgb) {
        const auto linear = [](uint32_t v) {
            const double c = static_cast<double>(v & 0xFFu) / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double r = linear(rgb >> 16), g = linear(rgb >> 8), bl = linear(rgb);
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
        return Lab{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// The least distance between a customer's clothes and any colour of the room she stands in.
inline constexpr double CLOTHES_APART_FROM_ROOM = 30;

}  // namespace Artgen::Palette
