#pragma once
#include <array>
#include <cstdint>

namespace GamePlay {

// The decoration the player chooses after filing.
enum class NailOption : std::int32_t {
    None = 0,
    Stencil = 1,
    Accessory = 2,
    Marble = 3,
    Painting = 4,
};

inline constexpr std::array<NailOption, 5> ALL_NAIL_OPTIONS = {
    NailOption::None, NailOption::Stencil, NailOption::Accessory, NailOption::Marble, NailOption::Painting,
};

}  // namespace GamePlay
