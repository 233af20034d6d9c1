#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// An axis-aligned box (in the object's space) of `size`, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return boxSize; }
    void SetSize(Vec2 value);

protected:
    void BuildShapes(Vec2 scale) override;

private:
    Vec2 boxSize{1, 1};
};

}  // namespace Engine
