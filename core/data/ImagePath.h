#pragma once
#include <string>

namespace GamePlay {

// A picture named by its resource-store path without extension (e.g. "Nails/1/Border").
// Empty means no picture. The image itself is loaded through the engine when it is drawn.
using ImagePath = std::string;

}  // namespace GamePlay
