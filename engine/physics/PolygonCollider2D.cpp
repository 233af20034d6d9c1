/*
 * Turns the corner list into Box2D shapes: the corners are offset, scaled and handed to
 * PolygonPieces::Cut, and each convex piece that comes back becomes one shape. SetPoints stores
 * new corners and then calls Rebuild.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PolygonPieces.h"

namespace Engine {

PolygonCollider2D::PolygonCollider2D() : corners{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
    corners = std::move(value);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(Vec2 scale) {
    std::vector<Vec2> placed;
    placed.reserve(corners.size());
    // The offset is added before scaling, so it is scaled too: x 0.5 with offset 1 and scale 2
    // lands at 3.
    for (Vec2 c : corners) placed.push_back({(c.x + offset().x) * scale.x, (c.y + offset().y) * scale.y});
    // Welding at the engine's slop keeps every piece one Box2D accepts as a polygon.
    for (const auto& piece : PolygonPieces::Cut(std::move(placed), b2_maxPolygonVertices, 4 * b2_linearSlop)) {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < piece.size(); ++i) vertices[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(vertices, static_cast<int>(piece.size()));
        AddShape(shape);
    }
}

}  // namespace Engine
