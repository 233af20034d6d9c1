/*
 * Pairs an id, -1 until set, with a shared read-only colour.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "core/data/ColorDataSO.h"

namespace GamePlay {

struct StencilData {
    std::int32_t id = -1;
    std::shared_ptr<const ColorDataSO> colorSO;
};

}  // namespace GamePlay
