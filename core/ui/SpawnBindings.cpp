/*
 * Keeps one record of type-erased callbacks per spawn slot, so spawning code can reach a screen's
 * behaviour without knowing its type. The Bind and BindAction templates wrap typed code and store
 * it through Set and SetAction. Live then resolves the current instance, and RunInit and RunAction
 * go through it, so neither touches an absent or dying object.
 */
#include "core/ui/SpawnBindings.h"

#include <array>
#include <map>

#include "engine/object/Component.h"

namespace CoreUI {

namespace {
struct SlotState {
    std::function<Engine::Object*()> live;
    std::function<bool(Engine::GameObject&)> assign;
    SpawnBindings::Init init;
    std::map<std::string, std::function<void(Engine::Object&)>, std::less<>> actions;
};

std::array<SlotState, kSpawnSlotCount>& Slots() {
    // Built on first use, so binding works even from another file's static initialiser.
    static std::array<SlotState, kSpawnSlotCount> slots;
    return slots;
}

SlotState& StateOf(SpawnSlot slot) { return Slots()[IndexOf(slot)]; }
}  // namespace

void SpawnBindings::Set(SpawnSlot slot, Binding binding) {
    SlotState& state = StateOf(slot);
    // Only the binding is replaced; named actions stay, so BindAction may come before or after
    // Bind.
    state.live = std::move(binding.live);
    state.assign = std::move(binding.assign);
    state.init = std::move(binding.init);
}

void SpawnBindings::SetAction(SpawnSlot slot, std::string name, std::function<void(Engine::Object&)> action) {
    StateOf(slot).actions[std::move(name)] = std::move(action);
}

bool SpawnBindings::IsBound(SpawnSlot slot) { return static_cast<bool>(StateOf(slot).assign); }

Engine::Object* SpawnBindings::Live(SpawnSlot slot) {
    const SlotState& state = StateOf(slot);
    if (!state.live) return nullptr;
    Engine::Object* live = state.live();
    // The owning object is reachable only through Component, so a live reference of another kind
    // counts as absent.
    auto* component = dynamic_cast<Engine::Component*>(live);
    if (!component || !component->gameObject() || component->gameObject()->isDestroying()) return nullptr;
    return live;
}

bool SpawnBindings::IsPresent(SpawnSlot slot) { return Live(slot) != nullptr; }

bool SpawnBindings::Assign(SpawnSlot slot, Engine::GameObject& root) {
    const SlotState& state = StateOf(slot);
    return state.assign && state.assign(root);
}

void SpawnBindings::RunInit(SpawnSlot slot, const std::any& args) {
    const SlotState& state = StateOf(slot);
    if (state.init && IsPresent(slot)) state.init(args);
}

bool SpawnBindings::RunAction(SpawnSlot slot, const std::string& name) {
    SlotState& state = StateOf(slot);
    auto found = state.actions.find(name);
    Engine::Object* live = Live(slot);
    if (found == state.actions.end() || !found->second || !live) return false;
    found->second(*live);
    return true;
}

// Unlike a repeated Bind, this also drops the slot's named actions.
void SpawnBindings::Unbind(SpawnSlot slot) { StateOf(slot) = SlotState{}; }

void SpawnBindings::Clear() {
    for (SlotState& state : Slots()) state = SlotState{};
}

}  // namespace CoreUI
