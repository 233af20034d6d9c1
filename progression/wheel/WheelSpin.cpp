/*
 * Decides what the six slots hold, where a spin lands and which slot an angle means. The ranges in
 * DrawLanding and the borders in SlotAt describe the same sectors, so a change to one needs the
 * other.
 */
#include "progression/wheel/WheelSpin.h"

#include <cmath>

#include "core/data/Config.h"
#include "core/database/DataBaseManager.h"
#include "engine/base/Random.h"

namespace CoreUI {

std::array<ToolItemData, WheelSpin::SLOT_COUNT> WheelSpin::SlotTable(const DataCore::DataBaseManager& db) {
    // The coin prize stands unless the loop finds a locked form; the search starts at id 2, so
    // form 1 is not offered.
    ToolItemData form(ToolItemType::Coin, 150);
    for (int id = 2; id <= CONFIG::AMOUNT_FORM; ++id)
        if (db.GetUnlockedForm(id) == 0) {
            form = ToolItemData(ToolItemType::Form, id);
            break;
        }
    ToolItemData drill(ToolItemType::Coin, 300);
    for (int id = 2; id <= CONFIG::AMOUNT_DRILL; ++id)
        if (db.GetUnlockedDrill(id) == 0) {
            drill = ToolItemData(ToolItemType::Drill, id);
            break;
        }
    return {ToolItemData(ToolItemType::Coin, 150),
            ToolItemData(ToolItemType::Coin, 300),
            form,
            ToolItemData(ToolItemType::Coin, 150),
            drill,
            ToolItemData(ToolItemType::Coin, 300)};
}

int WheelSpin::DrawLanding() {
    // Ranges as listed, both ends in; the generator's upper bound is exclusive.
    auto from = [](int low, int high) { return Engine::Random::Range(low, high + 1); };
    const float r = Engine::Random::Value();
    if (r < 0.05f) return from(-165, -136);
    if (r < 0.1f) return from(-285, -256);
    // A second draw splits the remaining 90% in halves: r = 0.3 with r2 = 0.2 lands in -45 to -16,
    // which is slot 5.
    const float r2 = Engine::Random::Value();
    if (r <= 0.7f) return r2 < 0.5f ? from(-45, -16) : from(-225, -196);
    return r2 < 0.5f ? from(-105, -76) : from(-345, -316);
}

float WheelSpin::Normalised(float degrees) {
    // fmod keeps the sign of its input: -1410 gives -330, and adding 360 makes it 30.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    // fmod of a tiny negative angle can round up to exactly 360.
    return z >= 360.0f ? 0.0f : z;
}

int WheelSpin::SlotAt(float degrees) {
    const float z = Normalised(degrees);
    if (z <= 60) return 5;
    if (z <= 120) return 4;
    if (z <= 180) return 3;
    if (z <= 240) return 2;
    if (z <= 300) return 1;
    return 0;
}

}  // namespace CoreUI
