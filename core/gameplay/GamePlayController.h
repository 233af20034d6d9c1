#pragma once
#include <memory>

#include "core/data/AccessoryData.h"
#include "core/data/MarbleData.h"
#include "core/data/NailFullData.h"
#include "core/data/StencilData.h"
#include "core/gameplay/AccessoryStation.h"
#include "core/gameplay/HandResultStage.h"
#include "core/gameplay/MarbleStation.h"
#include "core/gameplay/NailCleanStation.h"
#include "core/gameplay/NailFileStation.h"
#include "core/gameplay/NailPaintingStation.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "core/gameplay/NailPolishStation.h"
#include "core/gameplay/StencilStation.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

namespace GamePlay {

struct ColorDataSO;
struct FormPartData;
struct NailDataSO;
struct ShapePartData;

// Where a customer's work stands.
enum class GamePlayState { LoadingHand, Cleaning, Polishing, Filing, Decorating, Finished };

// The root behaviour of one customer's gameplay objects: it starts each station, records each choice
// of the player in the design records and ends the customer. Stations call back into it at their
// hand-over points; it never polls them. A station that has been destroyed counts as absent and is
// skipped, so the order still holds while a station is missing from the template.
class GamePlayController : public Engine::Behaviour, public NailPolishSequencer {
public:
    static constexpr Engine::Vec3 ROOT_POSITION{0.1f, 1.1f, 0};
    static constexpr float FORM_DELAY_SECONDS = 1.0f;
    static constexpr float TUTORIAL_BRUSH_DELAY_SECONDS = 0.6f;
    static constexpr float END_TRANSITION_SECONDS = 0.5f;
    static constexpr int TUTORIAL_SHAPE_ID = 1;

    // The live customer's sequencer (GameController's gamePlayController), or null between customers.
    static GamePlayController* Current();
    static constexpr int TUTORIAL_COLOR_ID = 1;

    Engine::Ref<NailCleanStation> nailClean;
    Engine::Ref<NailPolishStation> nailPolish;
    Engine::Ref<NailPaintingStation> nailPainting;
    Engine::Ref<NailFileStation> nailFile;
    Engine::Ref<StencilStation> stencil;
    Engine::Ref<AccessoryStation> accessory;
    Engine::Ref<MarbleStation> marble;
    Engine::Ref<HandResultStage> handResult;
    Engine::Ref<Engine::GameObject> hand;
    NailFullData nailData;
    StencilData stencilData;
    AccessoryData accessoryData;
    MarbleData marbleData;

    void Init();
    // Starts the tutorial customer once per gameplay. Asked for before the hand has loaded (the
    // loading screen hiding in that gap), it starts as soon as the hand is ready.
    void InitTutorial();
    void InitBrushOnTut();
    void HideAllGameplay();
    // Lets go of every picture drawn under `hidden`, an object that will not be shown again before it
    // is released (the customer's hand once her finished hand is up, the whole gameplay under the
    // grading screen); what nothing else holds goes at the next memory release.
    static void ReleasePictures(Engine::GameObject& hidden);

    void NailCleanCount();
    void SetBaseNailSprite(std::shared_ptr<Engine::Sprite> sp2);
    void InitNailPolish();
    void SetDataNailPolish(int id) override;
    void ChooseColorNailPolish(std::shared_ptr<const ColorDataSO> so) override;
    void ConfirmNailPolishColor() override;
    void OnCompleteNailPolish() override;
    void StartFilingNail() override;
    const NailFullData& currentNailData() const override { return nailData; }

    // The decorations the option chooser starts. Each records the option, starts its station, lets
    // the filing station and the other decorations go and advances the steps bar.
    void OnChoosingStencils();
    void OnChoosingAccessories();
    void OnChoosingMarble();
    void OnChoosingNailPainting();
    void OnChoosingStencilItem(int id);
    // Records the colour, hands it to the station and puts the colour popup away.
    void OnChoosingStencilColor(std::shared_ptr<const ColorDataSO> so);
    void OnChoosingAccessoryItem(int id);
    void OnConfirmAccessoryItem();
    void OnChoosingMarbleItem(int id);
    void OnTryMarbleColor(Engine::Color color);
    // Records the colour for the guided ring before the station drops it; a colour the station is
    // not waiting for (a second Done while a drop spreads) is neither recorded nor dropped.
    void OnChooseMarbleColor(Engine::Color color);
    void SetMarkerColorNailPainting(Engine::Color color);
    void OnCompleteNailPainting();

    void GameplayCompleted();
    // Stores the customer as served, with her pay pending and, when given, her photograph's number.
    void SaveData(int photograph = -1);
    // Called by the finished hand once her photograph is written (or could not be): she is stored
    // as served then, with its number, in one write. Stored earlier, a game killed before the
    // photograph kept a served customer whose picture never came. Once per customer.
    void StoreServedWithPhotograph(int photograph);
    bool servedStored() const { return isServedStored; }

    static FormPartData GetFormPartData(const NailDataSO& data, int formId);
    static ShapePartData GetShapePartData(const NailDataSO& data, const ColorDataSO& color);

    GamePlayState state() const { return currentState; }
    bool tutorialStarted() const { return isTutorialStarted; }

protected:
    void OnDestroy() override;

private:
    void OnHandLoaded();
    Engine::Task ConfirmTutorialColour();
    void ShowHandAndRoot();
    // The filing station and every decoration but the chosen one leave the stage.
    void ReleaseUnchosenStations(NailOption chosen);

    GamePlayState currentState = GamePlayState::LoadingHand;
    bool isServedStored = false;
    bool isHandReady = false;
    bool isTutorialWanted = false;
    bool isTutorialStarted = false;
};

}  // namespace GamePlay
