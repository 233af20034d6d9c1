#pragma once
#include <filesystem>
#include <string>

// Composes a few station scenes from the written pictures, placed exactly as the geometry tables say,
// so that a look at one sheet shows whether nails, strokes and overlays line up.
namespace Artgen {

bool WritePreviews(const std::filesystem::path& contentRoot, const std::filesystem::path& sheetDir, std::string& error);

}  // namespace Artgen
