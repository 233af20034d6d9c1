/*
 * Builds the small world in which the polish station and its popup can be tested without the full
 * gameplay. PolishWorld starts the headless application, registers the components, and adds a
 * camera, a canvas, the managers and a FakeSequencer; SpawnStation and SpawnPopup then instantiate
 * the templates and hand the results to that sequencer. The station and popup call the sequencer,
 * which keeps the chosen shape and colour in nailData, passes the step on and counts the
 * hand-overs for tests to read. AddScreen is optional and records what the station shows on the
 * gameplay screen. The destructor puts back the process-wide bindings, hooks and time scale.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "core/sound/SoundManager.h"
#include "core/ui/SpawnBindings.h"
#include "engine/app/SpriteStore.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/EffectComponents.h"
#include "stations/polish/NailPolishController.h"
#include "stations/polish/PolishComponents.h"
#include "stations/polish/PolishScreenHooks.h"
#include "stations/popup/NailPolishPopup.h"
#include "stations/popup/PopupComponents.h"
#include "tests/support/AppHarness.h"

namespace PolishTest {

// The sequencer as the polish station and the popup meet it: each operation does what the step
// sequencer does with the station, and counts the hand-overs.
class FakeSequencer : public Engine::Behaviour, public GamePlay::NailPolishSequencer {
public:
    // Both stay empty until PolishWorld spawns the objects, so the operations check Get() first
    // and a test may run with only one of them.
    Engine::Ref<GamePlay::NailPolishController> station;
    Engine::Ref<GamePlay::NailPolishPopup> popup;
    // Written by the operations below and handed out by reference through currentNailData, so a
    // reader sees later choices too.
    GamePlay::NailFullData nailData;
    int confirmations = 0;
    int completions = 0;
    int filingStarts = 0;

    // A shape that fails to load leaves nailSO empty and the station untouched. Without a database
    // the form falls back to 1.
    void SetDataNailPolish(int id) override {
        nailData.nailSO = GamePlay::DataAssets::LoadNailDataSO(id);
        const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
        if (auto* s = station.Get(); s && nailData.nailSO) s->SetData(nailData.nailSO, db ? db->GetCurrentFormId() : 1);
    }
    // The colour is stored and the station told before the popup's done handler runs, so whatever
    // that handler sets off already finds the new colour in nailData.
    void ChooseColorNailPolish(std::shared_ptr<const GamePlay::ColorDataSO> so) override {
        nailData.colorSO = std::move(so);
        if (auto* s = station.Get()) s->ChooseColor();
        if (auto* p = popup.Get()) p->OnClickDoneButton();
    }
    void ConfirmNailPolishColor() override {
        ++confirmations;
        if (auto* s = station.Get()) s->ConfirmNailColor();
    }
    void OnCompleteNailPolish() override {
        ++completions;
        if (auto* s = station.Get()) s->OnComplete();
    }
    void StartFilingNail() override { ++filingStarts; }
    const GamePlay::NailFullData& currentNailData() const override { return nailData; }

protected:
    // Makes this fake the current sequencer. PolishWorld adds it in its constructor, before a
    // station or popup can be spawned.
    void Awake() override { SetCurrent(this); }
};

// The gameplay screen as far as the polish reaches it: present, and recording the bar.
struct ScreenStub : Engine::Behaviour {
    // Starts at -1, which is no real progress, so a test can tell a bar that was never set from
    // one set to 0.
    float bar = -1;
    bool sliding = false;
    int stepsDone = 0;
    int praises = 0;
    int barResets = 0;
};

// The whole application headless with the player's data in memory, a customer, the sound pool, a
// camera, a canvas and a fake sequencer; the station and the popup come from their templates.
class PolishWorld {
public:
    // Components are registered before any template that uses them is instantiated, and the
    // content root is set before the customer's data is loaded from it.
    explicit PolishWorld(int gameDay = 20, int customerId = 1) {
        GamePlay::RegisterEffectComponents();
        GamePlay::RegisterPolishComponents();
        GamePlay::RegisterPopupComponents();
        GamePlay::DataAssets::SetRoot(std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources");
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Engine::Camera>()->SetBackgroundColor({0.98f, 0.89f, 0.93f, 1});
        auto* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->ReplaceTransform<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        // Taken only after ReplaceTransform, since the transform the object was created with is no
        // longer the one in use.
        canvas = canvasObject->transform();

        auto* managers = Engine::GameObject::Create("Managers");
        db = managers->AddComponent<DataCore::DataBaseManager>(*store);
        // The tutorial is marked as finished, so the tests meet ordinary play.
        db->SetTutIndex(DataCore::DataBaseManager::TUT_INDEX_FINISHED);
        db->SetGameDay(gameDay);
        game = managers->AddComponent<GameController>();
        game->customerData.so = GamePlay::DataAssets::LoadCustomerDataSO(customerId);
        sound = managers->AddComponent<CoreSound::SoundManager>();
        sound->BuildPool();
        sequencer = managers->AddComponent<FakeSequencer>();
    }
    // The binding and the hooks made by AddScreen capture this world, so they are removed before
    // its members are destroyed. The time scale is global and would carry a frozen clock into the
    // next test.
    ~PolishWorld() {
        CoreUI::SpawnBindings::Unbind(CoreUI::SpawnSlot::GameScreenUI);
        GamePlay::PolishScreenHooks::Install({});
        Engine::Time::SetTimeScale(1);
    }

    // The station where the gameplay template puts it, over the customer's hand.
    GamePlay::NailPolishController* SpawnStation() {
        auto* root = Engine::GameObject::Create("GamePlay");
        root->transform()->SetLocalPosition({0.1f, 1.1f, 0});
        // The hand hangs from the root, so it ends up at x 0.1 and y 1.1 - 4.5 = -3.4 in the
        // world.
        auto* hand = Engine::GameObject::Create("Hand", root->transform());
        hand->transform()->SetLocalPosition({0, -4.5f, 0});
        auto* finger = hand->AddComponent<Engine::SpriteRenderer>();
        finger->SetSprite(Engine::SpriteStore::LoadStreaming("Hand/1/Finger.png"));
        // Below the default order of 0, so the finger is drawn behind sprites left at that order.
        finger->SetSortingOrder(-1);
        Engine::GameObject* instance = Engine::Template::Instantiate("Gameplay/NailPolish", root->transform());
        // A template that is missing or has no controller gives null, which the sequencer also
        // receives; callers assert on the result.
        auto* station = instance ? instance->GetComponent<GamePlay::NailPolishController>() : nullptr;
        sequencer->station = station;
        return station;
    }

    GamePlay::NailPolishPopup* SpawnPopup() {
        Engine::GameObject* instance = Engine::Template::Instantiate("UI/NailPolishPopup", canvas);
        auto* popup = instance ? instance->GetComponent<GamePlay::NailPolishPopup>() : nullptr;
        sequencer->popup = popup;
        return popup;
    }

    // A gameplay screen that records what the station shows on it.
    ScreenStub* AddScreen() {
        auto* object = Engine::GameObject::Create("GameScreen");
        screen = object->AddComponent<ScreenStub>();
        // Hands out the address of the world's own reference, so the world must stay where it is
        // while the binding lasts.
        CoreUI::SpawnBindings::Bind<ScreenStub>(CoreUI::SpawnSlot::GameScreenUI, [this] { return &screen; }, {});
        GamePlay::PolishScreenHooks hooks;
        // The hooks write straight into the stub, so a test reads the last bar value and running
        // counts instead of a log of calls.
        hooks.setProgress = [this](float value, bool slide) {
            screen->bar = value;
            screen->sliding = slide;
        };
        hooks.onStepComplete = [this] { ++screen->stepsDone; };
        hooks.showCongratsUI = [this] { ++screen->praises; };
        hooks.initProgressBar = [this] { ++screen->barResets; };
        GamePlay::PolishScreenHooks::Install(std::move(hooks));
        return screen.Get();
    }

    // Headless captures for docs/screens, only when asked for by PINAVELI_SCREENS_DIR.
    void CaptureIfAsked(const std::string& name) {
        // An unset variable gives null and an empty one gives an empty string; both mean no
        // capture.
        const char* folder = std::getenv("PINAVELI_SCREENS_DIR");
        if (folder && *folder) harness.app().CaptureTo((std::filesystem::path(folder) / (name + ".png")).string());
    }

    // Declared first, so the application is up before the constructor's body starts to create
    // objects.
    Testing::AppHarness harness;
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    Engine::Transform* canvas = nullptr;
    DataCore::DataBaseManager* db = nullptr;
    GameController* game = nullptr;
    CoreSound::SoundManager* sound = nullptr;
    FakeSequencer* sequencer = nullptr;
    Engine::Ref<ScreenStub> screen;
};

}  // namespace PolishTest
