/*
 * Keeps a stack of owners and gives a key to the topmost active one. Queue stores keys until
 * Process presses them in order, while Press answers at once.
 */
#include "engine/ui/BackKey.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

namespace Engine {
namespace {
struct Entry {
    Ref<GameObject> owner;
    BackKey::Action back;
    BackKey::Action confirm;
};

struct BackKeyState {
    std::vector<Entry> raised;  // last raised last
    std::vector<BackKey::Key> queued;
};

BackKeyState& S() { return SubsystemSlot<BackKeyState>::Get(); }
}  // namespace

void BackKey::Raise(GameObject* owner, Action onBack, Action onConfirm) {
    if (!owner) return;
    // Dropping an earlier entry first leaves one per owner, now on top.
    Lower(owner);
    S().raised.push_back({Ref<GameObject>(owner), std::move(onBack), std::move(onConfirm)});
}

void BackKey::Lower(const GameObject* owner) {
    auto& raised = S().raised;
    std::erase_if(raised, [owner](const Entry& e) { return e.owner.Get() == owner || !e.owner; });
}

bool BackKey::Press(Key key) {
    auto& raised = S().raised;
    std::erase_if(raised, [](const Entry& e) { return !e.owner; });
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
        // Inactive owners are passed over but kept, so they answer again once active.
        if (!it->owner->activeInHierarchy()) continue;
        // A copy: the action may raise or lower owners, which moves the entries.
        const Action action = key == Key::Back ? it->back : it->confirm;
        if (action) action();
        // An empty action still uses up the key; owners below do not see it.
        return true;
    }
    return false;
}

void BackKey::Queue(Key key) { S().queued.push_back(key); }

void BackKey::Process() {
    std::vector<Key> keys;
    // Swapped out first, so a key queued by an action waits for the next Process.
    keys.swap(S().queued);
    for (Key key : keys) Press(key);
}

SubsystemEntry BackKey::Subsystem() { return SubsystemSlot<BackKeyState>::Entry("back key"); }

void BackKey::Reset() { S() = BackKeyState{}; }

}  // namespace Engine
