#pragma once
#include <memory>

#include "core/data/ColorDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailOption.h"

namespace GamePlay {

// The design being made: shape, powder colour and the decoration chosen after filing.
struct NailFullData {
    std::shared_ptr<const NailDataSO> nailSO;
    std::shared_ptr<const ColorDataSO> colorSO;
    NailOption option = NailOption::None;
};

}  // namespace GamePlay
