#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// Drags its object by the point where the finger took it: a press on the object's collider keeps
// the offset to the pointer, and the object follows until that press is released.
class DragDrill : public Engine::Behaviour {
public:
    bool isDragging = false;
    Engine::Vec3 distance;

protected:
    void Update() override;

private:
    bool PointerWorld(Engine::Vec3& world) const;
};

}  // namespace GamePlay
