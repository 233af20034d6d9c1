/*
 * Keeps the listeners of all four kinds in one list, in the order they registered, and passes a
 * raise to those of the matching kind. Focus and pause are first checked against a stored state,
 * which drops repeats; low memory and terminating go straight to the listeners. The list and both
 * states are shared by the whole process and have no lock.
 */
#include "engine/platform/AppEvents.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
enum class Kind { Focus, Pause, LowMemory, Terminating };

struct Entry {
    AppEvents::ListenerId id;
    Kind kind;
    AppEvents::Listener listener;
};

std::vector<Entry> entries;
AppEvents::ListenerId nextId = 1;
bool hasFocus = true;
bool paused = false;

AppEvents::ListenerId Add(Kind kind, AppEvents::Listener listener) {
    const AppEvents::ListenerId id = nextId++;
    entries.push_back({id, kind, std::move(listener)});
    return id;
}

bool IsRegistered(AppEvents::ListenerId id) {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
}

// The copy also keeps a listener's function alive while it removes itself. A listener added during
// the raise is not in the copy, so it waits for a later one.
void Raise(Kind kind, bool value) {
    // A snapshot: listeners may add or remove listeners while we call them.
    const std::vector<Entry> snapshot = entries;
    for (const Entry& entry : snapshot)
        if (entry.kind == kind && IsRegistered(entry.id)) entry.listener(value);
}
}  // namespace

AppEvents::ListenerId AppEvents::AddFocusListener(Listener listener) { return Add(Kind::Focus, std::move(listener)); }

AppEvents::ListenerId AppEvents::AddPauseListener(Listener listener) { return Add(Kind::Pause, std::move(listener)); }

AppEvents::ListenerId AppEvents::AddLowMemoryListener(Listener listener) {
    return Add(Kind::LowMemory, std::move(listener));
}

AppEvents::ListenerId AppEvents::AddTerminatingListener(Listener listener) {
    return Add(Kind::Terminating, std::move(listener));
}

void AppEvents::RaiseLowMemory() { Raise(Kind::LowMemory, true); }

void AppEvents::RaiseTerminating() { Raise(Kind::Terminating, true); }

void AppEvents::RemoveListener(ListenerId id) {
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

void AppEvents::Reset() {
    // nextId is left running, so an id from before the reset cannot remove a listener added after
    // it.
    entries.clear();
    hasFocus = true;
    paused = false;
}

void AppEvents::RaiseFocus(bool focus) {
    if (focus == hasFocus) return;
    // Stored before the raise, so a listener that asks HasFocus reads the new state.
    hasFocus = focus;
    Raise(Kind::Focus, focus);
}

void AppEvents::RaisePause(bool pause) {
    if (pause == paused) return;
    paused = pause;
    Raise(Kind::Pause, pause);
}

bool AppEvents::HasFocus() { return hasFocus; }

bool AppEvents::IsPaused() { return paused; }

}  // namespace Engine
