#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class RectTransform;
class SpriteMask;
class SpriteRenderer;
class Transform;
class UIImage;
}  // namespace Engine

namespace GamePlay {

// The nails of the presentation hand, dressed for the current design: the coloured nails and their
// gloss, and one of the decorations over them. Our nail pictures carry every nail of the hand in one
// frame, so one part dresses the whole hand.
class HandResultPart : public Engine::Behaviour {
public:
    // Where the stencil holder and the marble layers sit: nail shape 1 has its own placement, every
    // other shape shares the second one.
    static constexpr Engine::Vec3 STENCIL_POS_SHAPE_1{0.15f, -1.41f, 0};
    static constexpr Engine::Vec3 STENCIL_POS{-0.47f, -0.55f, 0};
    static constexpr Engine::Vec3 MARBLE_POS_SHAPE_1{0, 0.15f, 0};
    static constexpr Engine::Vec3 MARBLE_SCALE_SHAPE_1{0.75f, 0.75f, 1};
    static constexpr Engine::Vec3 MARBLE_POS{-0.68f, 1.08f, 0};
    static constexpr Engine::Vec3 MARBLE_SCALE{0.65f, 0.65f, 1};

    Engine::SpriteRenderer* nail = nullptr;
    Engine::SpriteRenderer* highlight = nullptr;
    Engine::RectTransform* stencilRect = nullptr;
    Engine::UIImage* stencilIcon = nullptr;
    Engine::SpriteRenderer* accessory = nullptr;
    Engine::SpriteMask* marbleMask = nullptr;
    Engine::Transform* marbleLayersTrans = nullptr;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> marbleLayers;
    Engine::SpriteMask* paintMask = nullptr;
    Engine::SpriteRenderer* nailPainting = nullptr;

    // Reads the design of the customer being served as it stands now.
    void SetData();

private:
    void DressStencil(int shapeId);
    void DressMarble(int shapeId);
};

}  // namespace GamePlay
