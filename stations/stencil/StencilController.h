#pragma once
#include "engine/task/Task.h"
#include <memory>

#include "core/gameplay/StencilStation.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"

namespace Engine {
class RectTransform;
class SpriteRenderer;
class Transform;
class UIImage;
}  // namespace Engine

namespace GamePlay {

class SingleVFXController;
class SkeletonAnimatorController;

// The stencil decoration. The chosen sheet is laid over the nails, the brush sweeps across it in one
// stroke (two for the special stencils, whose design is white and half clear), the design fills in
// under the brush, and the sheet is peeled off, leaving the design, which lives beside the sheet
// rather than on it. The stroke and the peel are hold gestures: any press starts them, and the game
// clock runs only while the finger stays down.
class StencilController : public StencilStation {
public:
    static constexpr Engine::Vec2 SHEET_AWAY{1000, 568};
    static constexpr Engine::Vec2 SHEET_PEELED{266, -377};
    static constexpr Engine::Vec2 SHEET_GONE{266, -1350};
    static constexpr float SHEET_IN_SECONDS = 0.75f;
    static constexpr float PEEL_SECONDS = 0.65f;
    static constexpr float SHEET_OUT_SECONDS = 1.25f;
    static constexpr Engine::Vec3 BRUSH_START{9, 6, 0};
    static constexpr Engine::Vec3 BRUSH_AWAY{9, -3, 0};
    static constexpr Engine::Vec3 BRUSH_TILT{0, 0, 34.5f};
    static constexpr float BRUSH_IN_SECONDS = 0.75f;
    static constexpr float STROKE_SECONDS = 1.0f;
    static constexpr float BRUSH_BACK_DELAY = 0.5f;
    static constexpr float COMPLETE_DELAY = 0.25f;
    static constexpr float BRUSH_OUT_SECONDS = 0.5f;
    // Our nail frame is centred on the station origin for every shape, so one placement serves them
    // all. The stroke spans the frame's width, so the brush's tip keeps to the edge of the fills
    // (which cut the frame from left to right) across the row of nails.
    static constexpr Engine::Vec3 CANVAS_POSITION{0, 0, 0};
    static constexpr Engine::Vec3 STROKE_BEGIN{-4.8f, 1.2f, 0};
    static constexpr Engine::Vec3 STROKE_END{4.8f, 0.8f, 0};
    // The special stencils' design: white at 135 of 255.
    static constexpr Engine::Color SPECIAL_TINT = Engine::Color::FromBytes(255, 255, 255, 135);
    static constexpr const char* PAINT_SOUND = "Stencil_paint";

    Engine::Ref<Engine::SpriteRenderer> nailResult;
    Engine::Ref<Engine::SpriteRenderer> highlight;
    Engine::Ref<Engine::RectTransform> iconRect;
    Engine::Ref<Engine::RectTransform> layerRect;
    Engine::Ref<Engine::UIImage> baseStencil;
    Engine::Ref<Engine::UIImage> paintStencil;
    Engine::Ref<Engine::UIImage> iconStencil;
    Engine::Ref<Engine::UIImage> doubleIcon;
    Engine::Ref<SkeletonAnimatorController> brush;
    Engine::Ref<Engine::RectTransform> canvasRect;
    Engine::Ref<SingleVFXController> glistenVFX;
    bool isHandling = false;
    bool isGuiding = false;
    bool isRemoving = false;
    bool startRemoving = false;
    bool isDoubleSwipe = false;
    bool isPaintCompleted = false;
    Engine::Vec3 beginBrushPos = STROKE_BEGIN;
    Engine::Vec3 endBrushPos = STROKE_END;

    void Init() override;
    StationView View() const override;
    void OnChoosingStencil(int id) override;
    void OnChoosingColor(std::shared_ptr<const ColorDataSO> so) override;
    void DestroyThis() override;

    bool peeled() const { return isPeeled; }
    static bool IsSpecialStencil(int id);

protected:
    // Hidden or released mid-stroke or mid-peel: the painting task stops with the station, and with
    // it its hold on the clock; the sound and the drag pad go here.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Transform* BrushTransform() const;
    // From the brush coming in with its colour to the hand-over to the sequencer.
    Engine::Task Painting();
    // One stroke from the press to the brush at its end; it runs only while the finger is held.
    Engine::Task Stroke(Engine::Transform* figure);
    Engine::Task Peel();
    void LetGo();

    bool isPeeled = false;
};

}  // namespace GamePlay
