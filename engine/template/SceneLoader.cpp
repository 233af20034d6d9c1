#include "engine/template/SceneLoader.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/template/TemplateBuild.h"
#include "engine/template/TemplateBuilder.h"
#include "engine/template/TemplateStore.h"

namespace Engine {

namespace {

// A static inside a function is built on first use, so the list exists whoever asks first.
std::vector<std::string>& List() {
    static std::vector<std::string> list{"Scenes/Loading", "Scenes/Game"};
    return list;
}

int pending = 0;

// Empty text means the index is good. With the two default paths, 0 and 1 pass and 2 gives "no
// scene with build index 2 (the build list holds 2)".
std::string NotInList(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(List().size())) return {};
    return "no scene with build index " + std::to_string(buildIndex) + " (the build list holds " +
           std::to_string(List().size()) + ")";
}

bool InList(int buildIndex) {
    const std::string error = NotInList(buildIndex);
    if (!error.empty()) Log::Error(error);
    return error.empty();
}

}  // namespace

void SceneLoader::SetBuildList(std::vector<std::string> templatePaths) { List() = std::move(templatePaths); }
const std::vector<std::string>& SceneLoader::buildList() { return List(); }
int SceneLoader::pendingLoads() { return pending; }

bool SceneLoader::LoadScene(int buildIndex) {
    std::string error;
    if (LoadScene(buildIndex, error)) return true;
    Log::Error(error);
    return false;
}

namespace {

// The checked template of a scene in the build list, or null with `error`.
std::shared_ptr<const TemplateDef> SceneTemplate(int buildIndex, std::string& error) {
    error = NotInList(buildIndex);
    if (!error.empty()) return nullptr;
    auto def = TemplateStore::Get().Load(List()[static_cast<std::size_t>(buildIndex)], error);
    if (!def) return nullptr;
    if (!def->root.components.empty() || def->root.transformType || def->root.nested) {
        error = TemplateErrorText(def->document, {}, "", "a scene's root holds only its name and children");
        return nullptr;
    }
    return def;
}

// The new scene, built beside the old one inactive (so a broken reference leaves the old scene
// standing), is kept aside while the old scene goes; then its roots take its place and wake.
void ReplaceScene(GameObject* holder, const TemplateDef& def, int buildIndex) {
    World& world = World::Get();
    world.DontDestroyOnLoad(holder);
    world.ReplaceActiveScene(def.root.name, buildIndex);
    // Each root passes through an inactive anchor of the new scene so that it lands in that scene,
    // and wakes only when it arrives at the top.
    GameObject* anchor = GameObject::Create("SceneAnchor");
    anchor->SetActive(false);
    while (!holder->children().empty()) {
        Transform* root = holder->children().front()->transform();
        root->SetParent(anchor->transform(), false);
        root->SetParent(nullptr, false);
    }
    GameObject::DestroyImmediate(anchor);
    GameObject::DestroyImmediate(holder);
}

}  // namespace

bool SceneLoader::LoadScene(int buildIndex, std::string& error) {
    auto def = SceneTemplate(buildIndex, error);
    if (!def) return false;
    GameObject* holder = TemplateBuilder::Build(*def, nullptr, false, error);
    if (!holder) return false;
    ReplaceScene(holder, *def, buildIndex);
    return true;
}

bool SceneLoader::LoadSceneAsync(int buildIndex, std::function<void()> onLoaded,
                                 std::function<void(const std::string&)> onFailed) {
    if (!InList(buildIndex)) return false;
    ++pending;
    auto report = [onFailed](const std::string& error) {
        --pending;
        if (onFailed)
            onFailed(error);
        else
            Log::Error(error);
    };
    TemplateStore::Get().Defer([buildIndex, onLoaded = std::move(onLoaded), report]() mutable {
        std::string error;
        auto def = SceneTemplate(buildIndex, error);
        if (!def) {
            report(error);
            return;
        }
        // Built a piece at a time while the current scene goes on, with the pictures its roots will
        // show preloaded, so that the frame of the swap wakes a scene whose pictures are ready.
        TemplateStore& store = TemplateStore::Get();
        store.StartBuild(
            store.NewPending(), std::make_unique<TemplateBuild>(def, nullptr, false, true),
            [def, buildIndex, onLoaded = std::move(onLoaded)](GameObject* holder) {
                --pending;
                ReplaceScene(holder, *def, buildIndex);
                if (onLoaded) onLoaded();
            },
            report);
    });
    return true;
}

}  // namespace Engine
