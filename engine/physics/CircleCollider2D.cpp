/*
 * Supplies a circle shape to the base collider and rebuilds it when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
    circleRadius = value;
    Rebuild();
}

void CircleCollider2D::BuildShapes(Vec2 scale) {
    // A radius of 0.5 at scale (2, -3) becomes 1.5.
    const float r = circleRadius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (r < b2_linearSlop) return;
    b2CircleShape shape;
    shape.m_radius = r;
    shape.m_p.Set(offset().x * scale.x, offset().y * scale.y);
    AddShape(shape);
}

}  // namespace Engine
