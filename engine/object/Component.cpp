/*
 * Drives a component's hooks from a few flags. GameObject calls RunAwake and RefreshEnabledState
 * when activation changes and RunDestroy at the end, while SetEnabled goes through the same
 * refresh.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"

namespace Engine {

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string none;
    return owner ? owner->tag() : none;
}

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const { return enabledFlag && !destroyed && owner && owner->activeInHierarchy(); }

// The flag is set before the hook, so an activation change made inside Awake cannot run it twice.
void Component::RunAwake() {
    if (awoken || destroyed) return;
    awoken = true;
    Awake();
}

void Component::RefreshEnabledState() {
    // Until Awake has run, SetEnabled only stores the flag and no OnEnable follows.
    const bool shouldBeEnabled = awoken && isActiveAndEnabled();
    if (shouldBeEnabled && !enabledState) {
        enabledState = true;
        OnEnable();
    } else if (!shouldBeEnabled && enabledState) {
        enabledState = false;
        OnDisable();
        AfterDisable();
    }
}

// A component that never awoke gets neither OnDisable nor OnDestroy.
void Component::RunDestroy() {
    if (destroyed) return;
    if (enabledState) {
        enabledState = false;
        OnDisable();
        AfterDisable();
    }
    destroyed = true;
    if (awoken) OnDestroy();
}

}  // namespace Engine
