#pragma once
#include <memory>
#include <optional>
#include <string>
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
// the layers are read one at a time and never become textures. The picture is made on a picture
// worker and arrives as a decoded file does (in headless runs, in the same frame every time).
class MarbleNails {
public:
    // The pattern in `colors` (one per rim, in order; a rim without one is white), answered at once
    // with its size; its pixels follow from the worker. Shared while anything holds it, so the
    // finished hand shows the station's picture without making it again. Null when no layer could be
    // found (each missing layer is logged; one that fails to decode is logged when the picture arrives).
    static std::shared_ptr<Engine::Sprite> Compose(int patternId, const MarbleDataSO& pattern,
                                                   const std::vector<Engine::Color>& colors);

    // Lays `layer` tinted by `tint` over `into` (straight alpha, the same size).
    static void LayOver(Engine::Image& into, const Engine::Image& layer, Engine::Color tint);

    // One rim's share: its layer's file, what to call it in a warning, and its colour.
    struct Layer {
        std::string file;
        std::string what;
        Engine::Color tint;
    };
    // The worker's part: reads the layers in turn and lays each over the ones before. A layer that
    // cannot be read, or is not `width` x `height`, is left out and named in `note`; nothing when
    // none could be read.
    static std::optional<Engine::Image> LayAll(const std::vector<Layer>& layers, int width, int height,
                                               std::string& note);
};

}  // namespace GamePlay
