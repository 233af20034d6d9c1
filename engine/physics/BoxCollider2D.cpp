#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace Engine {

void BoxCollider2D::SetSize(Vec2 value) {
    boxSize = value;
    Rebuild();
}

void BoxCollider2D::BuildShapes(Vec2 scale) {
    const float halfWidth = std::fabs(boxSize.x * scale.x) / 2, halfHeight = std::fabs(boxSize.y * scale.y) / 2;
    // A box thinner than the physics engine's tolerance has no area to touch anything with.
    if (halfWidth < b2_linearSlop || halfHeight < b2_linearSlop) return;
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, b2Vec2(offset().x * scale.x, offset().y * scale.y), 0.0f);
    AddShape(shape);
}

}  // namespace Engine
