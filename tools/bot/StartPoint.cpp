/*
 * Holds the fixed table of places the game can be played to, finds one by exact name and joins the
 * names for a message. Entries with no decoration of their own leave it empty.
 */
#include "tools/bot/StartPoint.h"

#include <array>

namespace Bot {

namespace {
using GamePlay::NailOption;

// In the order a new player meets them; the drill and the shape and colour popup come with the first
// customer after the tutorial one.
constexpr std::array<StartPoint, 21> START_POINTS{{
    {"GameScreen", {}, false},
    {"NailPolish", {}, false},
    {"NailFile", {}, false},
    {"ChooseNailOptionPopup", {}, false},
    {"Accessories", NailOption::Accessory, false},
    {"ChooseAccessoriesPopup", NailOption::Accessory, false},
    {"HandResult", {}, false},
    {"GradingScreen", {}, false},
    {"HomeScreen", {}, false},
    {"SettingsPopup", {}, true},
    {"NailClean", {}, false},
    {"NailPolishPopup", {}, false},
    {"Stencil", NailOption::Stencil, false},
    {"ChooseStencilsPopup", NailOption::Stencil, false},
    {"ChooseStencilColorsPopup", NailOption::Stencil, false},
    {"Marble", NailOption::Marble, false},
    {"ChooseMarblePopup", NailOption::Marble, false},
    {"ChooseMarbleColorsPopup", NailOption::Marble, false},
    {"NailPainting", NailOption::Painting, false},
    {"ChoosePaintColorsPopup", NailOption::Painting, false},
    {"AdvertisementOverlay", {}, false},
}};
}  // namespace

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
// The array's size has to match its entries: a spare slot would hold a null name, which this
// comparison cannot take.
const StartPoint* FindStartPoint(std::string_view name) {
    for (const StartPoint& point : START_POINTS)
        if (name == point.name) return &point;
    return nullptr;
}

std::string StartPointNames() {
    std::string names;
    for (const StartPoint& point : START_POINTS) {
        // The separator goes in front of every name but the first, so none trails.
        if (!names.empty()) names += ", ";
        names += point.name;
    }
    return names;
}

}  // namespace Bot
