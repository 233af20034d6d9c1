/*
 * Checks the cutting of polygons into convex pieces of limited size. Each case states how many
 * pieces it expects; the loop then checks each piece's corner count and winding, and that the
 * areas add up to that of the whole.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PolygonPieces.h"

namespace EngineTest {
namespace {

using Engine::PolygonPieces;
using Engine::Vec2;
using Polygon = std::vector<Vec2>;

// Corners lie on the unit circle, counter-clockwise from (1, 0); 12 of them are 30 degrees apart.
Polygon RegularPolygon(int corners) {
    Polygon p;
    for (int i = 0; i < corners; ++i) {
        const float a = 2 * Engine::PI * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({std::cos(a), std::sin(a)});
    }
    return p;
}

TEST(PolygonPieces, CutsIntoConvexPiecesThatCoverThePolygon) {
    struct Case {
        const char* name;
        Polygon polygon;
        std::size_t pieces;
    };
    // The corner (1, 1) points inward, so the shape is not convex. Six corners split into 6 - 2 =
    // 4 triangles.
    const Polygon lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"12 corners, more than one piece holds", RegularPolygon(12), 2},
        {"L shape", lShape, 4},
        {"repeated and collinear corners", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"a line has no area", {{0, 0}, {1, 1}, {2, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At most 8 corners per piece: one cut through 12 corners gives 14 in total, which fits
        // two pieces.
        const auto pieces = PolygonPieces::Cut(c.polygon, 8, 0.01f);
        EXPECT_EQ(pieces.size(), c.pieces);
        float area = 0;
        for (const Polygon& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GT(PolygonPieces::SignedArea(piece), 0) << "counter-clockwise";
            area += PolygonPieces::SignedArea(piece);
        }
        // The clockwise square has a signed area of -1 while its piece counts +1, hence the
        // absolute value. For the line both sides are 0.
        EXPECT_NEAR(area, std::fabs(PolygonPieces::SignedArea(c.polygon)), 1e-4f);
    }
}

}  // namespace
}  // namespace EngineTest
