#include "core/ui/AddressablesManager.h"

#include <memory>

#include "core/game/GameController.h"
#include "core/ui/SpawnBindings.h"
#include "engine/base/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/Wait.h"
#include "engine/template/Template.h"
#include "shared/util/Swallow.h"

namespace CoreUI {

void AddressablesManager::Spawn(SpawnSlot slot, std::function<void()> completion) {
    if (SpawnBindings::IsPresent(slot)) {
        // A completion step that fails must not take the spawn machinery down with it.
        if (completion)
            Swallow::Run(std::string("AddressablesManager: the completion step of ") + RuleOf(slot).templateField,
                         completion);
        return;
    }
    SlotBuild& building = slotBuilds[IndexOf(slot)];
    if (IsSpawning(slot)) {
        // One instance per slot: this spawn is served by the one on its way.
        if (completion) building.waiting.push_back(std::move(completion));
        return;
    }
    building = {};  // a build that was cancelled takes its waiting completions with it
    const std::string& path = TemplateOf(slot);
    if (path.empty()) return;
    const SpawnRule& rule = RuleOf(slot);
    if (!SpawnBindings::IsBound(slot)) {
        Engine::Log::Warning(std::string("AddressablesManager.") + rule.templateField + ": template '" + path +
                             "' has no behaviour bound to it; nothing is spawned");
        return;
    }
    Act act = [this, slot, completion = std::move(completion)](Engine::GameObject* root) {
        std::vector<std::function<void()>> waiting = std::move(slotBuilds[IndexOf(slot)].waiting);
        slotBuilds[IndexOf(slot)] = {};
        if (root) SpawnBindings::Assign(slot, *root);
        if (completion) completion();
        for (const std::function<void()>& next : waiting)
            Swallow::Run(std::string("AddressablesManager: the completion step of ") + RuleOf(slot).templateField,
                         next);
    };
    StartTask(SpawnNewInLayer(rule.layer, path, nullptr, rule.releasesLayer, std::move(act), &building));
}

void AddressablesManager::Awake() {
    HSingleton<AddressablesManager>::Awake();
    Engine::Ref<AddressablesManager> self(this);
    Engine::Graphics::SetPictureHold([self] {
        AddressablesManager* manager = self.Get();
        return manager && manager->ReplacingShown();
    });
}

void AddressablesManager::Start() { StartTask(PrecompileTemplates()); }

bool AddressablesManager::ReplacingShown() {
    std::erase_if(replacing, [](Engine::InstanceHandle handle) {
        return Engine::Template::Status(handle) != Engine::InstanceStatus::Pending;
    });
    return !replacing.empty();
}

bool AddressablesManager::Shows(Layer layer) const {
    const std::vector<Engine::InstanceHandle>& handles = layer == Layer::Asset2D ? lstLoadedAsset2D
                                                         : layer == Layer::Popup  ? lstLoadedPopupUI
                                                                                  : lstLoadedScreenUI;
    for (const Engine::InstanceHandle& handle : handles)
        if (const Engine::GameObject* root = Engine::Template::Result(handle); root && root->activeInHierarchy())
            return true;
    return false;
}

Engine::Task AddressablesManager::PrecompileTemplates() {
    // Read and checked once, one a frame while the game starts (the loading screen's frames are
    // idle), so that no first opening of a screen or station parses its template in the frame it
    // is asked for. The store keeps them for every later spawn. They wait for the loading screen's
    // own pictures, which go up in the first frames: a compile beside one of those made a frame of
    // 8 ms, and the frames after them have room to spare.
    for (int frame = 0; frame < PICTURE_WAIT_FRAMES && Engine::PictureLoader::Get().Pending() > 0; ++frame)
        co_await Engine::Wait::NextFrame();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        co_await Engine::Wait::NextFrame();
        const std::string path = templates[i];
        if (path.empty()) continue;
        // Not reported here: a broken template is reported when it is spawned, as before.
        std::string unreported;
        Engine::TemplateStore::Get().Load(path, unreported);
    }
}

bool AddressablesManager::IsSpawning(SpawnSlot slot) const {
    const Engine::InstanceHandle handle = slotBuilds[IndexOf(slot)].handle;
    return !handle.IsNone() && Engine::Template::Status(handle) == Engine::InstanceStatus::Pending;
}

Engine::Task AddressablesManager::SpawnNewAsset2D(std::string templatePath, Engine::Transform* parent,
                                                  bool needReleaseAll, Act act) {
    return SpawnNewInLayer(Layer::Asset2D, std::move(templatePath), parent, needReleaseAll, std::move(act));
}

Engine::Task AddressablesManager::SpawnNewPopupUI(std::string templatePath, Engine::Transform* parent,
                                                  bool needReleaseAll, Act act) {
    return SpawnNewInLayer(Layer::Popup, std::move(templatePath), parent, needReleaseAll, std::move(act));
}

Engine::Task AddressablesManager::SpawnNewScreenUI(std::string templatePath, Engine::Transform* parent,
                                                   bool needReleaseAll, Act act) {
    return SpawnNewInLayer(Layer::Screen, std::move(templatePath), parent, needReleaseAll, std::move(act));
}

Engine::Task AddressablesManager::SpawnNewInLayer(Layer layer, std::string templatePath,
                                                  Engine::Ref<Engine::Transform> parent, bool needReleaseAll, Act act,
                                                  SlotBuild* slotBuild) {
    if (templatePath.empty()) co_return;
    // Templates are read and checked synchronously on first use, so no load of the reference itself
    // is ever still in flight here; the wait below is for the instance.
    Engine::Transform* under = parent.Get();
    if (!under) under = LayerParent(layer);
    const bool takesDownShown = needReleaseAll && (Shows(layer) || (layer == Layer::Screen && Shows(Layer::Popup)));
    if (needReleaseAll) {
        switch (layer) {
            case Layer::Asset2D: ReleaseAllAsset2D(); break;
            case Layer::Popup: ReleaseAllPopupUI(); break;
            case Layer::Screen:
                ReleaseAllScreenUI();
                ReleaseAllPopupUI();
                break;
        }
    }
    auto handle = std::make_shared<Engine::InstanceHandle>();
    Engine::Ref<AddressablesManager> self(this);
    *handle = Engine::Template::InstantiateAsync(
        templatePath, under, [self, layer, handle, act, templatePath](Engine::GameObject* root) {
            if (AddressablesManager* manager = self.Get()) {
                manager->OnInstantiated(layer, templatePath, root, act);
            } else {
                // The manager went with its scene while this was being built: nobody could release it.
                Engine::Template::ReleaseInstance(*handle);
            }
        });
    // The layer's from now on: a release of the layer while it is being built cancels it.
    HandlesOf(layer).push_back(*handle);
    if (slotBuild) slotBuild->handle = *handle;
    if (takesDownShown) replacing.push_back(*handle);
    const std::function<bool()> settled = [handle] {
        return Engine::Template::Status(*handle) != Engine::InstanceStatus::Pending;
    };
    co_await Engine::Wait::Until(settled);
}

void AddressablesManager::OnInstantiated(Layer layer, const std::string& templatePath, Engine::GameObject* root,
                                         const Act& act) {
    if (!root) return;
    switch (layer) {
        case Layer::Asset2D: currentAsset2D = root; break;
        case Layer::Popup: currentPopupUI = root; break;
        case Layer::Screen: currentScreenUI = root; break;
    }
    // Hidden until its completion step shows it.
    root->SetActive(false);
    if (layer != Layer::Asset2D) {
        Engine::Transform* t = root->transform();
        t->SetAsLastSibling();
        t->SetLocalScale({1, 1, 1});
        t->SetLocalEulerAngles({0, 0, 0});
    }
    // Swallowed: the instance stays in its layer and is released with it.
    if (act)
        Swallow::Run("AddressablesManager: the completion step of the spawn of '" + templatePath + "'",
                     [&] { act(root); });
}

Engine::Transform* AddressablesManager::LayerParent(Layer layer) const {
    switch (layer) {
        case Layer::Asset2D: return asset2DTrans.Get();
        case Layer::Popup: return popupTrans.Get();
        case Layer::Screen: return screenTrans.Get();
    }
    return nullptr;
}

std::vector<Engine::InstanceHandle>& AddressablesManager::HandlesOf(Layer layer) {
    switch (layer) {
        case Layer::Asset2D: return lstLoadedAsset2D;
        case Layer::Popup: return lstLoadedPopupUI;
        case Layer::Screen: break;
    }
    return lstLoadedScreenUI;
}

void AddressablesManager::ReleaseHandles(std::vector<Engine::InstanceHandle>& handles) {
    // Taken from a copy: releasing an instance runs its OnDestroy at the end of the frame, but a
    // behaviour may still spawn from OnDisable and append to this very list.
    const std::vector<Engine::InstanceHandle> taken = std::move(handles);
    handles.clear();
    for (const Engine::InstanceHandle& handle : taken)
        if (Engine::Template::IsValid(handle)) Engine::Template::ReleaseInstance(handle);
    // Freeing memory is a courtesy; the next screen opens regardless.
    Swallow::Run("AddressablesManager: releasing memory after a layer", [] { GameController::ReleaseMemory(); });
}

void AddressablesManager::ReleaseAllAsset2D() { ReleaseHandles(lstLoadedAsset2D); }
void AddressablesManager::ReleaseAllPopupUI() { ReleaseHandles(lstLoadedPopupUI); }
void AddressablesManager::ReleaseAllScreenUI() { ReleaseHandles(lstLoadedScreenUI); }

}  // namespace CoreUI
