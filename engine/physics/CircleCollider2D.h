#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle of `radius` around the offset; a non-uniform scale uses its larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return circleRadius; }
    void SetRadius(float value);

protected:
    void BuildShapes(Vec2 scale) override;

private:
    float circleRadius = 0.5f;
};

}  // namespace Engine
