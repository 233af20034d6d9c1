#pragma once
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {

// Fits a screen canvas's reference size to the window. With Expand (the game's rule) the whole
// reference area always shows: a window narrower than the reference keeps the reference width and
// grows taller, a wider one keeps the reference height and grows wider. 1080 x 2400 gives a canvas of
// 1080 x 2400 units, 1536 x 2048 one of 1440 x 1920.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode {
        Expand,              // the smaller scale: reference area fully visible
        Shrink,              // the larger scale: reference area fills the window, edges cut
        MatchWidthOrHeight,  // blend between width (0) and height (1) in log space
    };
    static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{1080, 1920};

    Vec2 referenceResolution() const { return reference; }
    void SetReferenceResolution(Vec2 value);
    ScreenMatchMode screenMatchMode() const { return mode; }
    void SetScreenMatchMode(ScreenMatchMode value);
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);

    // Window pixels per canvas unit for a window of `screen` pixels.
    float ScaleFor(Vec2 screen) const;
    // The canvas size in units for that window.
    Vec2 CanvasSizeFor(Vec2 screen) const { return FitSize(screen, reference, mode, match); }

    static float ScaleFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match = 0);
    static Vec2 FitSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode = ScreenMatchMode::Expand, float match = 0);

protected:
    void OnEnable() override { RefitCanvas(); }
    void OnDisable() override { RefitCanvas(); }

private:
    void RefitCanvas() const;

    Vec2 reference = DEFAULT_REFERENCE_RESOLUTION;
    ScreenMatchMode mode = ScreenMatchMode::Expand;
    float match = 0;
};

}  // namespace Engine
