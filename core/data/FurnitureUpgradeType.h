#pragma once
#include <array>
#include <cstdint>

namespace CoreUI {

// The three tracks the parlour is upgraded in, each from level 0 to its highest level.
enum class FurnitureUpgradeType : std::int32_t {
    Wall = 0,
    Floor = 1,
    Interior = 2,
};

inline constexpr std::array<FurnitureUpgradeType, 3> ALL_FURNITURE_UPGRADE_TYPES = {
    FurnitureUpgradeType::Wall, FurnitureUpgradeType::Floor, FurnitureUpgradeType::Interior};

}  // namespace CoreUI
