#pragma once
#include <functional>
#include <string>

#include "core/data/CustomerRequestData.h"

namespace Engine {
class UIImage;
}

namespace CoreUI {

// The picture of a customer's request, as her speech bubble shows it: a nail shape or a powder colour
// from the streaming assets, a stencil's icon there too, an accessory's from the resource store and a
// marble pattern's from its data asset. One place, so the grading screen shows what she asked for in
// the very picture she asked with.
struct RequestIcon {
    enum class Store { None, StreamingAssets, Resources, Sprites };
    Store store = Store::None;
    std::string path;

    // Store::None for a request that asks for nothing in particular (or names a marble that is not there).
    static RequestIcon Of(const GamePlay::CustomerRequestData& request);
    // Puts the request's picture into `target` and then calls `shown`; false, with target untouched and
    // no call, when there is no picture to show.
    static bool Load(const GamePlay::CustomerRequestData& request, Engine::UIImage* target,
                     std::function<void()> shown = {});
};

}  // namespace CoreUI
