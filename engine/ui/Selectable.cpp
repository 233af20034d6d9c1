/*
 * Works out whether a widget can be used and whether it is pressed, and shows that as a tint on
 * its graphic. The setters of both flags end in RefreshTransition, where the disabled colour wins
 * over the pressed one; OnDisable clears the press and restores white.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactableFlag) return false;
    for (const GameObject* node = gameObject(); node; node = node->parentObject()) {
        const CanvasGroup* group = node->GetComponent<CanvasGroup>();
        // A disabled group is passed over. One that ignores its parents still has its own flag
        // checked before the climb ends.
        if (!group || !group->enabled()) continue;
        if (!group->interactable()) return false;
        if (group->ignoreParentGroups()) break;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    interactableFlag = value;
    RefreshTransition();
}

void Selectable::SetPressed(bool value) {
    pressedFlag = value;
    RefreshTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { target = Ref<Graphic>(graphic); }

bool Selectable::isPressed() const {
    return pressedFlag && EventSystem::IsUnder(EventSystem::currentRaycast(), gameObject());
}

void Selectable::RefreshTransition() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetTransitionTint(disabledColor);
    else
        g->SetTransitionTint(isPressed() ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
    pressedFlag = false;
    if (Graphic* g = targetGraphic()) g->SetTransitionTint(Color::White());
}

}  // namespace Engine
