#pragma once
#include "engine/object/Component.h"

namespace Engine {

// Fades and locks a whole subtree: its alpha multiplies the colour of every graphic below it (groups
// nest by multiplying), `interactable` false makes every button and slider below inert, and
// `blocksRaycasts` false lets the pointer pass through the subtree to what lies beneath.
class CanvasGroup : public Component {
public:
    float alpha() const { return groupAlpha; }
    void SetAlpha(float value) { groupAlpha = value < 0 ? 0 : (value > 1 ? 1 : value); }
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value) { canInteract = value; }
    bool blocksRaycasts() const { return blocks; }
    void SetBlocksRaycasts(bool value) { blocks = value; }
    // Stops the groups above this one from applying to its subtree.
    bool ignoreParentGroups() const { return ignoreParents; }
    void SetIgnoreParentGroups(bool value) { ignoreParents = value; }

private:
    float groupAlpha = 1;
    bool canInteract = true;
    bool blocks = true;
    bool ignoreParents = false;
};

}  // namespace Engine
