#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

// A simple polygon (convex or not, either winding) given by its corners in the object's space.
// It is cut into convex pieces for the physics world; degenerate pieces are left out.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return corners; }
    void SetPoints(std::vector<Vec2> value);

protected:
    void BuildShapes(Vec2 scale) override;

private:
    std::vector<Vec2> corners;
};

}  // namespace Engine
