#pragma once
#include <cstdint>

namespace CoreUI {

// The kinds of prize and tool the tool shop, the tool unlock screen and the lucky wheel hand about.
enum class ToolItemType : std::int32_t { None = 0, Coin = 1, Drill = 2, Form = 3, File = 4 };

}  // namespace CoreUI
