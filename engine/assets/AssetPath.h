#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The paths the content stores accept: relative, "/"-separated names inside the store's root.
class AssetPath {
public:
    // Why `path` cannot name a file inside a store (absolute, "..", an empty or "." part, a
    // backslash or a control character), or nothing when it can.
    static std::optional<std::string> Problem(std::string_view path);
};

}  // namespace Engine
