#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class SpriteRenderer;
}

namespace GamePlay {

// The endless 1.5 s pulse shared by the ring placeholders and the outline guides: the picture
// sharpens to full alpha in 0.75 s, fades out in 0.75 s, and again, until it is stopped.
class MarblePulse : public Engine::Behaviour {
public:
    static constexpr float HALF_PULSE_SECONDS = 0.75f;

    void StartFading();
    void Sharpen();
    void Fade();
    void StopFading();
    void SetDefault();

protected:
    virtual Engine::SpriteRenderer* Target() const = 0;
    virtual Engine::Color DefaultColor() const = 0;
};

}  // namespace GamePlay
