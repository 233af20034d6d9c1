#pragma once
#include "engine/object/Object.h"
#include "stations/marble/MarblePulse.h"

namespace GamePlay {

// The pale ring on the water that shows where the next colour will spread.
class MarbleRim : public MarblePulse {
public:
    Engine::Ref<Engine::SpriteRenderer> layer;

protected:
    Engine::SpriteRenderer* Target() const override { return layer.Get(); }
    Engine::Color DefaultColor() const override { return Engine::Color::FromBytes(229, 229, 229, 0); }
};

}  // namespace GamePlay
