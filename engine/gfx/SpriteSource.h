#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Sprite;

// A picture named but not made yet. Templates hand this to widgets that may stay hidden for a long
// time, or for ever (a dialog that only shows when the network goes away), so that decoding and
// uploading wait until the picture is first needed instead of every screen paying up front.
struct SpriteSource {
    std::string path;
    std::function<std::shared_ptr<Sprite>(const std::string& path)> load;

    explicit operator bool() const { return static_cast<bool>(load); }
};

}  // namespace Engine
