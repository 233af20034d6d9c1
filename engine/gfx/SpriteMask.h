#pragma once
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/object/Component.h"

namespace Engine {

// Clips sprite renderers whose maskInteraction asks for it to the shape of this sprite: a renderer
// set to VisibleInsideMask shows only where some active mask covers it, VisibleOutsideMask only where
// none does. The mask itself is never drawn. Coverage is the sprite's alpha: with alphaCutoff above 0
// a pixel counts fully when its alpha exceeds the cutoff and not at all otherwise; with 0 the alpha is
// used as it is (soft edges).
//
// By default a mask acts on every masked renderer. With a custom range it acts only on renderers whose
// sorting order o satisfies backSortingOrder < o <= frontSortingOrder.
class SpriteMask : public Component {
public:
    static constexpr float DEFAULT_ALPHA_CUTOFF = 0.2f;

    const std::shared_ptr<Sprite>& sprite() const { return spriteRef; }
    // A hard-edged mask (alphaCutoff above 0) of a picture read from a file starts making its
    // coverage on a picture worker here, so the frame that first clips through it reads nothing back.
    void SetSprite(std::shared_ptr<Sprite> value);

    float alphaCutoff() const { return cutoff; }
    void SetAlphaCutoff(float value) { cutoff = value; }

    bool isCustomRangeActive() const { return customRange; }
    void SetCustomRangeActive(bool value) { customRange = value; }
    int frontSortingOrder() const { return front; }
    void SetFrontSortingOrder(int value) { front = value; }
    int backSortingOrder() const { return back; }
    void SetBackSortingOrder(int value) { back = value; }

    bool Affects(int sortingOrder) const { return !customRange || (sortingOrder > back && sortingOrder <= front); }

    // For engine/gfx: the texture drawn as coverage (the sprite's texture, or a thresholded copy).
    std::shared_ptr<Texture> CoverageTexture();

private:
    std::shared_ptr<Sprite> spriteRef;
    float cutoff = DEFAULT_ALPHA_CUTOFF;
    bool customRange = false;
    int front = 0;
    int back = 0;

    void MakeCoverageOnWorker();

    // Thresholded copy of the sprite's texture, rebuilt when the texture, its pixels or the cutoff change.
    std::shared_ptr<Texture> coverage;
    std::weak_ptr<Texture> coverageSource;
    std::uint32_t coverageVersion = 0;
    float coverageCutoff = -1;
};

}  // namespace Engine
