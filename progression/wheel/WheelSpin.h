#pragma once
#include <array>

#include "progression/tools/ToolItemData.h"

namespace DataCore {
class DataBaseManager;
}

namespace CoreUI {

// The lucky wheel's rules, apart from its screen: the six prizes, where a spin lands and which slot
// the pointer then shows. Slot k fills the 60 degree sector that stands under the pointer while the
// wheel's angle, taken in [0, 360), lies in (300 - 60k, 360 - 60k]; a spin lands in the middle half
// of a sector, so the pointer never stops on a border.
class WheelSpin {
public:
    static constexpr int SLOT_COUNT = 6;
    static constexpr float FULL_TURNS_DEGREES = 1440;
    static constexpr float SPIN_SECONDS = 3;
    static constexpr float SETTLE_SECONDS = 0.75f;

    // The six prizes for the player as stored now: coins, the first form from 2 on not yet unlocked
    // (else 150 coins), coins, the first such drill (else 300 coins), coins.
    static std::array<ToolItemData, SLOT_COUNT> SlotTable(const DataCore::DataBaseManager& db);

    // The landing offset a, in whole degrees from -345 to -16, drawn from the game's generator with
    // the odds 15 / 5 / 30 / 5 / 15 / 30 % for slots 0 to 5.
    static int DrawLanding();
    // The angle the wheel is turned to: four whole turns past the landing.
    static float TargetAngle(int landing) { return -FULL_TURNS_DEGREES - static_cast<float>(landing); }
    // An angle as the transform keeps it (any number of turns, either sign) in [0, 360).
    static float Normalised(float degrees);
    // The slot under the pointer for the wheel's angle, of any number of turns.
    static int SlotAt(float degrees);
};

}  // namespace CoreUI
