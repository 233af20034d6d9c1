#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/tween/Ease.h"

namespace CoreUI {

// Makes its element pulse: zoom to maxSize, back to minSize, and again, for as long as it is enabled.
// An element authored without both sizes or without positive durations simply shows at full size.
class AutoZoomUI : public Engine::Behaviour {
public:
    Engine::Vec2 minSize;
    Engine::Vec2 maxSize;
    float zoominDuration = 0;
    float zoomoutDuration = 0;
    Engine::Ease zoominEase = Engine::Ease::Default;
    Engine::Ease zoomoutEase = Engine::Ease::Default;

    void ZoomIn();
    void ZoomOut();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPulse() const;
};

}  // namespace CoreUI
