#pragma once
#include <memory>

#include "engine/gfx/SpriteSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace Engine {

class Sprite;

// The interface picture (named apart from engine/gfx's Image, which is pixels on the CPU). Draws its
// sprite over its rectangle, tinted by its colour; without a sprite it is a plain coloured rectangle.
//   Simple: stretched (or fitted, keeping the picture's shape, with preserveAspect).
//   Sliced: nine-sliced by the sprite's border, corners at their pixel size.
//   Filled: only fillAmount of it, cut horizontally, vertically or as a clock hand sweeping round.
//
// A picture named by a source (what templates give) is held only while the image is shown: it is
// made when the image is first enabled, or when someone asks for the sprite, and let go when the
// image is disabled. Hidden dialogs then cost no texture, and a screen that goes away leaves its
// pictures to the texture cache, which frees them at the next memory release. A sprite handed over
// directly is the caller's and is kept whatever happens. A picture still being decoded draws
// nothing, or, when it replaces one that was shown, leaves that one on screen until it arrives.
class UIImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const std::shared_ptr<Sprite>& sprite() const;
    // The picture named by the source, loaded while the image's screen is still being built.
    std::shared_ptr<const void> Preload() override;
    void SetSprite(std::shared_ptr<Sprite> value);
    void SetSpriteSource(SpriteSource value);
    // The source of the picture, when it came from one (for tests and tools).
    const SpriteSource& spriteSource() const { return source; }

    Type type() const { return imageType; }
    void SetType(Type value) { imageType = value; }
    bool preserveAspect() const { return keepAspect; }
    void SetPreserveAspect(bool value) { keepAspect = value; }

    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value) { method = value; }
    // See the origin enums of ImageFill.h; the value is read according to the fill method.
    int fillOrigin() const { return origin; }
    void SetFillOrigin(int value) { origin = value; }
    bool fillClockwise() const { return clockwise; }
    void SetFillClockwise(bool value) { clockwise = value; }
    float fillAmount() const { return amount; }
    void SetFillAmount(float value) { amount = Clamp01(value); }

    // Scales how large slice borders look: 2 halves them.
    float pixelsPerUnitMultiplier() const { return ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { ppuMultiplier = value > 0 ? value : 1; }

    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit, one pixel per unit) and
    // collapses the anchors to a point so the size is exact.
    void SetNativeSize();

    void Draw(const GraphicDrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The picture drawn now: the sprite once its pixels are in, else the one it replaced, else none.
    const Sprite* Shown() const;
    void KeepShownWhileNextLoads();
    Rect DrawRect(const Rect& r, const Sprite* shown) const;
    void DrawFilled(const Rect& r, const GraphicDrawContext& context, Color color, const Sprite* shown) const;

    // Filled from `source` on first need, hence mutable: asking for the sprite is still a read.
    mutable std::shared_ptr<Sprite> picture;
    mutable std::shared_ptr<Sprite> standIn;
    SpriteSource source;
    mutable bool sourceTried = false;
    Type imageType = Type::Simple;
    bool keepAspect = false;
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
    float ppuMultiplier = 1;
};

}  // namespace Engine
