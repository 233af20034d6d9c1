/*
 * Checks a content path as text, without touching the file system, and names the first problem
 * found.
 */
#include "engine/assets/AssetPath.h"

namespace Engine {

std::optional<std::string> AssetPath::Problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "the path is absolute";
    for (const char c : path) {
        if (c == '\\') return "the path uses '\\'; content paths use '/'";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the path holds a control character";
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, finds
    // an empty part and rejects the path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return "the path climbs out of the store with '..'";
        if (part.empty() || part == ".") return "the path has an empty or '.' part";
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace Engine
