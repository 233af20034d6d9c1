#pragma once
#include <utility>

namespace Engine {

// How the engine context reaches one subsystem without knowing its type: the context runs `create`
// in dependency order and `destroy` in reverse.
struct SubsystemEntry {
    const char* name = "";
    void (*create)() = nullptr;
    void (*destroy)() = nullptr;
};

// Where the state of one engine subsystem lives. The engine context creates and destroys it; the
// module's static accessors reach it through Get(). Without a context (a module's own tests) it is
// created on first use and lives on.
//
// While the state is being destroyed Get() still finds it, so teardown that reaches back into its
// own subsystem (an object's OnDestroy killing its tweens) sees the state it is leaving, never a
// fresh one.
template <class T>
class SubsystemSlot {
public:
    static T& Get() {
        if (!instance) instance = new T();
        return *instance;
    }
    static bool Exists() { return instance != nullptr; }
    static void Create() {
        if (!instance) instance = new T();
    }
    static void Destroy() {
        delete instance;
        instance = nullptr;
    }
    static SubsystemEntry Entry(const char* name) { return {name, &Create, &Destroy}; }

private:
    static inline T* instance = nullptr;
};

}  // namespace Engine
