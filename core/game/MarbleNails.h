#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace GamePlay {

struct MarbleDataSO;

// A marble pattern on the nails as one picture: each rim's layer tinted in its colour and laid over
// the ones before, as the layers would be drawn one over another. The layers are the largest pictures
// the game has, and a pattern has up to four; made into one, a nail pattern costs one picture, and
// the layers are read one at a time and never become textures.
class MarbleNails {
public:
    // The pattern in `colors` (one per rim, in order; a rim without one is white). Shared while
    // anything holds it, so the finished hand shows the station's picture without making it again.
    // Null when no layer could be read (each unreadable layer is logged).
    static std::shared_ptr<Engine::Sprite> Compose(int patternId, const MarbleDataSO& pattern,
                                                   const std::vector<Engine::Color>& colors);

    // Lays `layer` tinted by `tint` over `into` (straight alpha, the same size).
    static void LayOver(Engine::Image& into, const Engine::Image& layer, Engine::Color tint);
};

}  // namespace GamePlay
