/*
 * Keeps the window's place as one line of five integers, which Write produces and Read checks
 * before trusting it.
 */
#include "engine/app/WindowPlacement.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace Engine {

std::optional<WindowPlacement> WindowPlacement::Read(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    WindowPlacement p;
    int fullscreen = 0;
    std::string rest;
    // Anything after the fifth number refuses the line, so "10 20 1280 720 1 x" is not half
    // accepted.
    const bool read = static_cast<bool>(fields >> p.x >> p.y >> p.width >> p.height >> fullscreen) && !(fields >> rest);
    if (!read || p.width < SMALLEST || p.height < SMALLEST || p.width > LARGEST || p.height > LARGEST ||
        (fullscreen != 0 && fullscreen != 1)) {
        Log::Warning("window: " + file.string() + " does not hold a window's place; it opens at the default");
        return std::nullopt;
    }
    p.fullscreen = fullscreen == 1;
    return p;
}

bool WindowPlacement::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
    // Closed before the test, since buffered text may reach the disk, and fail, only now.
    out.close();
    if (!out) {
        Log::Warning("window: its place could not be kept in " + file.string());
        return false;
    }
    return true;
}

}  // namespace Engine
