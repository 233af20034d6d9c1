#pragma once
#include "engine/object/Object.h"
#include "stations/marble/MarblePulse.h"

namespace GamePlay {

// The dashed outline of a ring, pulsing while that ring is guided.
class MarbleBorder : public MarblePulse {
public:
    Engine::Ref<Engine::SpriteRenderer> border;

protected:
    Engine::SpriteRenderer* Target() const override { return border.Get(); }
    Engine::Color DefaultColor() const override { return {1, 1, 1, 0}; }
};

}  // namespace GamePlay
