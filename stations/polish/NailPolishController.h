#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/data/FormData.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailPolishDataSO.h"
#include "core/data/ShapeData.h"
#include "core/gameplay/NailPolishStation.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class ScratchRevealMask;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace GamePlay {

class FollowingMouse;
class SingleVFXController;

// The powder polish station. The form slides under the hand, the popup picks a shape and a powder,
// and the player rubs the powder on with the brush: two scratch masks (A over the form's surface,
// B over the bare nails) are erased under the finger and show the coloured nails below. When they
// are 90 % gone together the station fills them, slides the form away and hands over to filing.
//
// The sequencer drives it through the operations below and is called back through
// NailPolishSequencer (NailPolishStation is its side of the contract); the gameplay screen through
// PolishScreenHooks.
class NailPolishController : public NailPolishStation {
public:
    static constexpr float COMPLETE_DELAY = 1.25f;
    static constexpr int FORM_ORDER_ON_TOP = 99;

    Engine::Ref<Engine::SpriteRenderer> fullForm;
    Engine::Ref<Engine::SpriteRenderer> borderForm;
    Engine::Ref<Engine::SpriteRenderer> nailResult;
    Engine::Ref<Engine::SpriteRenderer> surfaceA;
    Engine::Ref<Engine::SpriteRenderer> surfaceB;
    Engine::Ref<Engine::Transform> formTrans;
    Engine::Ref<Engine::SpriteRenderer> highlight;
    Engine::Ref<FollowingMouse> brush;
    Engine::Ref<Engine::SpriteRenderer> borderNail;
    Engine::Ref<Engine::SpriteRenderer> baseNail;
    Engine::Ref<SingleVFXController> vfx;
    Engine::Ref<Engine::ScratchRevealMask> cardA;
    Engine::Ref<Engine::ScratchRevealMask> cardB;
    std::shared_ptr<const NailPolishDataSO> myData;
    FormPartData formData;
    ShapePartData shapeData;

    void Init() override;
    void MoveForm() override;
    void SetData(std::shared_ptr<const NailDataSO> data, int formId) override;
    void SetBaseNailSprite(std::shared_ptr<Engine::Sprite> sp2) override;
    void ChooseColor() override;
    void ConfirmNailColor() override;
    void InitBrushOnTut() override;
    void OnComplete() override;
    void RemoveForm();
    void DestroyThis();

    // Scratching is on from the colour's confirmation until completion.
    bool IsRubbing() const;
    // What it is doing now, for the autoplayer and tests: under way while the powder is rubbed, the
    // two cards' revealed share as progress.
    StationView View() const override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool AfterTutorial() const;
    void ResetBrush();
    void BrushSlidesIn();
    void ShowBaseNailOnMaskB();
    Engine::Task ShowResultCorou();
    Engine::Task CompleteCorou();
    // A frozen game is a fault: whatever held the time scale at 0 does not outlive the station.
    static void ReleaseTimeScale();
};

}  // namespace GamePlay
