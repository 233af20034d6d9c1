/*
 * Lets UI tests run UIManager and AddressablesManager with stub screens and no real assets. Each
 * slot of the spawn table gets a JSON template on disk, its path in the addressables manager, and
 * a binding that names where the live instance is kept and which Init to call. A spawn therefore
 * ends in a StubScreen that records the call and activates its object. The bindings, the template
 * root and the Lives array are shared by the whole process, so fixtures must follow one another
 * and not overlap.
 */
#pragma once
#include <any>
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/ui/AddressablesManager.h"
#include "core/ui/CoreUIComponents.h"
#include "core/ui/LoadingScreenBase.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateStore.h"
#include "tests/support/AppHarness.h"

namespace UITest {

// A screen or popup behaviour standing in for the real ones: counts its initialisations and keeps
// the argument each one carried.
struct StubScreen : Engine::Behaviour {
    int inits = 0;
    std::vector<std::any> args;
    // Can be set only on an instance that already exists, so it takes effect when the slot is
    // asked for again.
    bool throwOnInit = false;
    void Init() { Record({}); }
    void InitWithInt(int value) { Record(value); }
    void InitWithBool(bool value) { Record(value); }

private:
    // Counts, stores and activates before it may throw, so a failing init still leaves its traces.
    // A plain Init stores an empty value, which keeps args as long as inits.
    void Record(std::any value) {
        ++inits;
        args.push_back(std::move(value));
        gameObject()->SetActive(true);
        if (throwOnInit) throw std::runtime_error("init failed");
    }
};

// The loading screen's flag, without the screen.
struct StubLoading : CoreUI::LoadingScreenBase {
    int hides = 0;
    void Show() override { isLoading = true; }
    void HideImmediately(bool) override { ++hides; }
};

// One array for the whole program, even when several test sources include this header. It is
// indexed through IndexOf.
inline std::array<Engine::Ref<StubScreen>, CoreUI::kSpawnSlotCount>& Lives() {
    static std::array<Engine::Ref<StubScreen>, CoreUI::kSpawnSlotCount> lives;
    return lives;
}

inline std::string TemplatePathOf(CoreUI::SpawnSlot slot) {
    return std::string("Stub/") + CoreUI::RuleOf(slot).templateField;
}

// Binds every slot of the spawn table to a stub template "Stub/<field>" with the operation the
// real screen's Init would be.
inline void BindAllSlotsToStubs() {
    using CoreUI::SpawnBindings;
    using CoreUI::SpawnSlot;
    for (const CoreUI::SpawnRule& rule : CoreUI::kSpawnRules) {
        const std::size_t index = CoreUI::IndexOf(rule.slot);
        SpawnBindings::TypedInit<StubScreen> init = SpawnBindings::Call(&StubScreen::Init);
        if (rule.slot == SpawnSlot::GameScreenUI || rule.slot == SpawnSlot::LuckyCoinScreen)
            init = SpawnBindings::Call(&StubScreen::InitWithInt);
        if (rule.slot == SpawnSlot::FurnitureShopScreen) init = SpawnBindings::Call(&StubScreen::InitWithBool);
        // The index is captured by value because the binding outlives the loop. The address it
        // yields stays valid, as the array is static.
        SpawnBindings::Bind<StubScreen>(
            rule.slot, [index] { return &Lives()[index]; }, init);
    }
}

// A headless application with stub templates in a folder of their own, the layer parents and the
// two managers. Every slot is bound and has its template unless a test says otherwise.
class UIFixture {
public:
    UIFixture() {
        CoreUI::RegisterCoreUIComponents();
        Engine::ComponentRegistry::Register<StubScreen>("StubScreen");
        // The process id keeps test programs that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("pinaveli_ui_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Stub");
        for (const CoreUI::SpawnRule& rule : CoreUI::kSpawnRules) {
            std::ofstream out(folder / "Stub" / (std::string(rule.templateField) + ".json"));
            out << R"({"components": [{"type": "StubScreen"}], "children": [{"name": "Panel"}]})";
        }
        Engine::TemplateStore::Get().SetRoot(folder);
        // The store is shared, so templates cached under an earlier fixture must be dropped along
        // with the old root.
        Engine::TemplateStore::Get().ClearCache();
        BindAllSlotsToStubs();

        screens = Engine::GameObject::Create("Screens");
        popups = Engine::GameObject::Create("Popups");
        asset2D = Engine::GameObject::Create("Asset2D");
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        addressables = managers->AddComponent<CoreUI::AddressablesManager>();
        addressables->screenTrans = screens->transform();
        addressables->popupTrans = popups->transform();
        addressables->asset2DTrans = asset2D->transform();
        for (const CoreUI::SpawnRule& rule : CoreUI::kSpawnRules)
            addressables->TemplateOf(rule.slot) = TemplatePathOf(rule.slot);
        ui = managers->AddComponent<CoreUI::UIManager>();
    }
    // Runs before the members are destroyed, so bindings and references are cleared while the
    // harness still exists. The error code overload keeps a failed folder removal from throwing
    // out of the destructor.
    ~UIFixture() {
        CoreUI::SpawnBindings::Clear();
        for (auto& live : Lives()) live.Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    StubScreen* Live(CoreUI::SpawnSlot slot) const { return Lives()[CoreUI::IndexOf(slot)].Get(); }
    int InstancesUnder(Engine::GameObject* layer) const {
        int alive = 0;
        // A released object can remain a child until it is really destroyed, so objects already
        // marked for destruction are left out.
        for (const auto& child : layer->children())
            if (!child->isDestroying()) ++alive;
        return alive;
    }

    // Declared first, so it is ready before the constructor body creates objects and is the last
    // member to be destroyed.
    Testing::AppHarness harness;
    std::filesystem::path folder;
    Engine::GameObject* screens = nullptr;
    Engine::GameObject* popups = nullptr;
    Engine::GameObject* asset2D = nullptr;
    CoreUI::AddressablesManager* addressables = nullptr;
    CoreUI::UIManager* ui = nullptr;
};

}  // namespace UITest
