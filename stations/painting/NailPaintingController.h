#pragma once
#include <string>

#include "core/data/ShapeData.h"
#include "core/gameplay/NailPaintingStation.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"

namespace Engine {
class FreeDrawCanvas;
class SpriteMask;
class SpriteRenderer;
}  // namespace Engine

namespace GamePlay {

class FollowingMouse;
class SingleVFXController;

// Free painting on the nails. The strokes land in the canvas picture "DrawImage/DrawImage" itself,
// clipped to the nail shape by a mask and cleared to the polish colour when the station first shows,
// so the hand result later shows the drawing by loading the same picture. The marker follows the
// finger; Done shows at the first press once a colour is chosen. After Done the station takes no more
// presses, so the marker and its sound cannot start again behind the banner.
class NailPaintingController : public NailPaintingStation {
public:
    static constexpr const char* CANVAS_SPRITE = "DrawImage/DrawImage";
    static constexpr Engine::Vec3 BRUSH_START{12, 3, 0};
    static constexpr float BRUSH_IN_X = 2;
    static constexpr float BRUSH_IN_SECONDS = 0.5f;
    // Presses below this world height are over the colour list, not the hand.
    static constexpr float DRAWING_LIMIT_Y = -4;
    static constexpr float BRUSH_MIN_Y = -2.65f;
    static constexpr float MARKER_WIDTH = 3;
    static constexpr float COMPLETE_DELAY_SECONDS = 1.25f;

    Engine::Ref<Engine::SpriteRenderer> nailResult;
    Engine::Ref<Engine::SpriteMask> mask;
    Engine::Ref<Engine::SpriteRenderer> drawImg;
    Engine::Ref<Engine::SpriteRenderer> highlight;
    Engine::Ref<FollowingMouse> brush;
    Engine::Ref<Engine::SpriteRenderer> brushTip;
    Engine::Ref<SingleVFXController> glistenVFX;
    Engine::Ref<Engine::FreeDrawCanvas> drawable;
    ShapePartData shapeData;

    void SetData() override;
    StationView View() const override;
    void SetMarkerColor(Engine::Color c) override;
    void OnComplete() override;
    void DestroyThis() override;

    bool completed() const { return isComplete; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopBrush();
    void ShowNailPictures();
    void ReleaseNailPictures();

    bool isComplete = false;
    // Whether the nails' pictures are set; a hidden station lets them go until it shows again.
    bool nailPicturesShown = false;
    std::string highlightImage;
};

}  // namespace GamePlay
