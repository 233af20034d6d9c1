#pragma once
#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/SpawnSlot.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "engine/template/TemplateStore.h"
#include "shared/singleton/HSingleton.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace CoreUI {

// Instantiates screens, popups and the gameplay objects from their templates into three layers and
// releases a layer as a whole. At most one instance per layer lives at a time (the rating prompt
// excepted), which is what keeps memory low on a phone: a layer is released, and unused pictures
// freed, before the next of its kind is built.
//
// A template field holds a template path ("Screens/Home"); an empty one is an absent template, and
// its spawn does nothing.
class AddressablesManager : public HSingleton<AddressablesManager> {
public:
    using Act = std::function<void(Engine::GameObject* root)>;

    Engine::Ref<Engine::Transform> screenTrans, popupTrans, asset2DTrans;

    // Template paths, one per spawn slot; the scene sets them by the field names of the spawn
    // table (gameplayAsset, nailPolishPopup, ..., homeScrUI, ...).
    std::array<std::string, kSpawnSlotCount> templates{};
    std::string& TemplateOf(SpawnSlot slot) { return templates[IndexOf(slot)]; }
    const std::string& TemplateOf(SpawnSlot slot) const { return templates[IndexOf(slot)]; }

    Engine::Ref<Engine::GameObject> currentAsset2D, currentPopupUI, currentScreenUI;
    std::vector<Engine::InstanceHandle> lstLoadedAsset2D, lstLoadedPopupUI, lstLoadedScreenUI;

    // The spawn of one slot: when its live instance is present the completion runs at once with it;
    // otherwise the template is instantiated into the slot's layer (releasing the layer first when
    // the spawn table says so), the live reference is set, and then the completion runs. The
    // instance is built over as many frames as its size needs and stays hidden until whole; a
    // second spawn of the slot meanwhile waits for that same instance, and its completion runs
    // after the first one's. Releasing the layer meanwhile cancels the build and both completions.
    void Spawn(SpawnSlot slot, std::function<void()> completion);
    // Whether the slot's instance is being built.
    bool IsSpawning(SpawnSlot slot) const;
    // Whether something shown was taken down for an instance still being built. The window then
    // keeps showing the last picture, so the frames between two screens never show neither.
    bool ReplacingShown();

    void SpawnGamePlayController(std::function<void()> act) { Spawn(SpawnSlot::GamePlay, std::move(act)); }
    void SpawnNailPolishPopup(std::function<void()> act) { Spawn(SpawnSlot::NailPolishPopup, std::move(act)); }
    void SpawnChooseNailOptionPopup(std::function<void()> act) {
        Spawn(SpawnSlot::ChooseNailOptionPopup, std::move(act));
    }
    void SpawnChoosePaintColorsPopup(std::function<void()> act) {
        Spawn(SpawnSlot::ChoosePaintColorsPopup, std::move(act));
    }
    void SpawnStencilsPopup(std::function<void()> act) { Spawn(SpawnSlot::StencilsPopup, std::move(act)); }
    void SpawnChooseStencilColorsPopup(std::function<void()> act) {
        Spawn(SpawnSlot::ChooseStencilColorsPopup, std::move(act));
    }
    void SpawnChooseAccessoriesPopup(std::function<void()> act) {
        Spawn(SpawnSlot::ChooseAccessoriesPopup, std::move(act));
    }
    void SpawnChooseMarblePopup(std::function<void()> act) { Spawn(SpawnSlot::ChooseMarblePopup, std::move(act)); }
    void SpawnChooseMarbleColorsPopup(std::function<void()> act) {
        Spawn(SpawnSlot::ChooseMarbleColorsPopup, std::move(act));
    }
    void SpawnSettingsPopup(std::function<void()> act) { Spawn(SpawnSlot::SettingsPopup, std::move(act)); }
    void SpawnRateView(std::function<void()> act) { Spawn(SpawnSlot::RateView, std::move(act)); }
    void SpawnGameScreenUI(std::function<void()> act) { Spawn(SpawnSlot::GameScreenUI, std::move(act)); }
    void SpawnHomeScreenUI(std::function<void()> act) { Spawn(SpawnSlot::HomeScreenUI, std::move(act)); }
    void SpawnGradingScreenUI(std::function<void()> act) { Spawn(SpawnSlot::GradingScreenUI, std::move(act)); }
    void SpawnLuckyWheelScreen(std::function<void()> act) { Spawn(SpawnSlot::LuckyWheelScreen, std::move(act)); }
    void SpawnLuckyCoinScreen(std::function<void()> act) { Spawn(SpawnSlot::LuckyCoinScreen, std::move(act)); }
    void SpawnToolUnlockScreen(std::function<void()> act) { Spawn(SpawnSlot::ToolUnlockScreen, std::move(act)); }
    void SpawnFurnitureShopScreen(std::function<void()> act) { Spawn(SpawnSlot::FurnitureShopScreen, std::move(act)); }
    void SpawnToolShopScreen(std::function<void()> act) { Spawn(SpawnSlot::ToolShopScreen, std::move(act)); }
    void SpawnNailShopScreen(std::function<void()> act) { Spawn(SpawnSlot::NailShopScreen, std::move(act)); }

    // Instantiating into a layer, as a task on this manager. A null parent means the layer's parent.
    // The instance counts as the layer's from the start, so releasing the layer cancels its build.
    Engine::Task SpawnNewAsset2D(std::string templatePath, Engine::Transform* parent, bool needReleaseAll, Act act);
    Engine::Task SpawnNewPopupUI(std::string templatePath, Engine::Transform* parent, bool needReleaseAll, Act act);
    Engine::Task SpawnNewScreenUI(std::string templatePath, Engine::Transform* parent, bool needReleaseAll, Act act);

    void ReleaseAllAsset2D();
    void ReleaseAllPopupUI();
    void ReleaseAllScreenUI();

protected:
    void Awake() override;
    void Start() override;

private:
    // A slot's instance under way, and the completions of the spawns that came while it was.
    struct SlotBuild {
        Engine::InstanceHandle handle;
        std::vector<std::function<void()>> waiting;
    };

    // At most this many frames of the start wait for the pictures asked for before the compiles begin.
    static constexpr int PICTURE_WAIT_FRAMES = 30;
    Engine::Task PrecompileTemplates();
    Engine::Task SpawnNewInLayer(Layer layer, std::string templatePath, Engine::Ref<Engine::Transform> parent,
                                 bool needReleaseAll, Act act, SlotBuild* slotBuild = nullptr);
    void OnInstantiated(Layer layer, const std::string& templatePath, Engine::GameObject* root, const Act& act);
    Engine::Transform* LayerParent(Layer layer) const;
    std::vector<Engine::InstanceHandle>& HandlesOf(Layer layer);
    static void ReleaseHandles(std::vector<Engine::InstanceHandle>& handles);
    bool Shows(Layer layer) const;

    std::array<SlotBuild, kSpawnSlotCount> slotBuilds{};
    std::vector<Engine::InstanceHandle> replacing;  // builds that took something shown down
};

}  // namespace CoreUI
