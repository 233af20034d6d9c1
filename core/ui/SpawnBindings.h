#pragma once
#include <any>
#include <functional>
#include <string>
#include <type_traits>

#include "core/ui/SpawnSlot.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

namespace CoreUI {

// How a spawn slot meets the behaviour its template carries. The orchestration knows every slot but
// none of the screens (they are built on top of it), so each screen's folder binds its own slot at
// start-up: where the live reference is kept, and what the completion step calls on it. A slot that
// is not bound spawns nothing, as if its template were absent.
//
//     SpawnBindings::Bind<HomeScreenUIController>(SpawnSlot::HomeScreenUI,
//         [] { UIManager* m = UIManager::Instance(); return m ? &m->homeScrUI : nullptr; },
//         SpawnBindings::Call(&HomeScreenUIController::Init));
//
// UIManager::BindScreen wraps exactly that for the live references UIManager holds.
class SpawnBindings {
public:
    using Init = std::function<void(const std::any& args)>;

    template <class T>
    using LiveRef = std::function<Engine::Ref<T>*()>;
    template <class T>
    using TypedInit = std::function<void(T&, const std::any& args)>;

    template <class T>
    static void Bind(SpawnSlot slot, LiveRef<T> live, TypedInit<T> init);

    // Adapts a completion operation without arguments, or with one (carried in the spawn's args).
    template <class T>
    static TypedInit<T> Call(void (T::*fn)()) {
        return [fn](T& target, const std::any&) { (target.*fn)(); };
    }
    template <class T, class A>
    static TypedInit<T> Call(void (T::*fn)(A)) {
        return [fn](T& target, const std::any& args) { (target.*fn)(std::any_cast<std::decay_t<A>>(args)); };
    }

    // An extra operation other parts may run on the live instance by name ("InitTutorial" on the
    // gameplay objects, "CheckAndShowRequestBubble" on the gameplay screen).
    template <class T>
    static void BindAction(SpawnSlot slot, std::string name, void (T::*fn)());

    static bool IsBound(SpawnSlot slot);
    // The live instance exists and is not on its way out (a released layer counts as absent at once,
    // not only at the end of the frame).
    static bool IsPresent(SpawnSlot slot);
    // Sets the live reference to the slot's behaviour on a new root; false when the root has none.
    static bool Assign(SpawnSlot slot, Engine::GameObject& root);
    // Runs the completion operation on the live instance, when present.
    static void RunInit(SpawnSlot slot, const std::any& args);
    // Runs a named action on the live instance; false when there is none to run.
    static bool RunAction(SpawnSlot slot, const std::string& name);
    // The live behaviour, as an engine object (null when absent).
    static Engine::Object* Live(SpawnSlot slot);

    static void Unbind(SpawnSlot slot);
    static void Clear();

private:
    struct Binding {
        std::function<Engine::Object*()> live;
        std::function<bool(Engine::GameObject&)> assign;
        Init init;
    };
    static void Set(SpawnSlot slot, Binding binding);
    static void SetAction(SpawnSlot slot, std::string name, std::function<void(Engine::Object&)> action);
};

template <class T>
void SpawnBindings::Bind(SpawnSlot slot, LiveRef<T> live, TypedInit<T> init) {
    Binding b;
    b.live = [live]() -> Engine::Object* {
        Engine::Ref<T>* ref = live ? live() : nullptr;
        return ref ? static_cast<Engine::Object*>(ref->Get()) : nullptr;
    };
    b.assign = [live](Engine::GameObject& root) {
        Engine::Ref<T>* ref = live ? live() : nullptr;
        if (!ref) return false;
        T* component = root.GetComponent<T>();
        *ref = component;
        return component != nullptr;
    };
    b.init = [live, init](const std::any& args) {
        Engine::Ref<T>* ref = live ? live() : nullptr;
        if (T* target = ref ? ref->Get() : nullptr; target && init) init(*target, args);
    };
    Set(slot, std::move(b));
}

template <class T>
void SpawnBindings::BindAction(SpawnSlot slot, std::string name, void (T::*fn)()) {
    SetAction(slot, std::move(name), [fn](Engine::Object& live) {
        if (T* target = dynamic_cast<T*>(&live)) (target->*fn)();
    });
}

}  // namespace CoreUI
