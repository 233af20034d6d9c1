/*
 * Pulses by letting each zoom leg start the other when its tween completes. OnEnable clears old
 * tweens and starts the chain if the settings allow it; OnDisable breaks it.
 */
#include "screens/widgets/AutoZoomUI.h"

#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"

namespace CoreUI {

namespace {
bool IsZero(Engine::Vec2 v) { return v.x == 0 && v.y == 0; }
}  // namespace

// Positive durations matter because the legs chain without a pause: at zero they would restart
// each other with no time between.
bool AutoZoomUI::CanPulse() const {
    return !IsZero(minSize) && !IsZero(maxSize) && zoominDuration > 0 && zoomoutDuration > 0;
}

void AutoZoomUI::OnEnable() {
    Engine::Tween::Kill(transform());
    if (CanPulse())
        ZoomIn();
    else
        transform()->SetLocalScale({1, 1, 0});
}

void AutoZoomUI::OnDisable() { Engine::Tween::Kill(transform()); }

void AutoZoomUI::ZoomIn() {
    transform()->SetLocalScale({minSize.x, minSize.y, 0});
    Engine::Ref<AutoZoomUI> self(this);
    Engine::Tween::Scale(transform(), Engine::Vec3{maxSize.x, maxSize.y, 0}, zoominDuration)
        .SetEase(zoominEase)
        .OnComplete([self] {
            // The element may be destroyed or disabled by the time the leg ends; the chain then
            // stops here.
            if (AutoZoomUI* zoom = self.Get(); zoom && zoom->isActiveAndEnabled()) zoom->ZoomOut();
        });
}

void AutoZoomUI::ZoomOut() {
    transform()->SetLocalScale({maxSize.x, maxSize.y, 0});
    Engine::Ref<AutoZoomUI> self(this);
    Engine::Tween::Scale(transform(), Engine::Vec3{minSize.x, minSize.y, 0}, zoomoutDuration)
        .SetEase(zoomoutEase)
        .OnComplete([self] {
            if (AutoZoomUI* zoom = self.Get(); zoom && zoom->isActiveAndEnabled()) zoom->ZoomIn();
        });
}

}  // namespace CoreUI
