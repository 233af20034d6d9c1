#pragma once
#include <functional>

namespace Engine {

// The application's focus and pause changes, raised by the frame loop from the window's events
// and heard by whoever registered (the advertisement layer's return-to-app logic, the audio).
// Main thread only. A listener hears changes only: raising the state the app is already in is
// ignored, because window systems repeat focus events.
class AppEvents {
public:
    using Listener = std::function<void(bool)>;
    using ListenerId = int;

    // `hasFocus` true when the app gains focus, false when it loses it.
    static ListenerId AddFocusListener(Listener listener);
    // `paused` true when the app goes to the background, false when it comes back.
    static ListenerId AddPauseListener(Listener listener);
    // The system is short of memory (a phone about to end background apps); the argument is unused.
    static ListenerId AddLowMemoryListener(Listener listener);
    // The system is ending the app: the last moment to store anything; the argument is unused.
    static ListenerId AddTerminatingListener(Listener listener);
    // Safe from inside a listener: a removed listener is not called again, even in the same raise.
    static void RemoveListener(ListenerId id);
    // Forgets every listener and goes back to focused and running (tests, scene teardown).
    static void Reset();

    static void RaiseFocus(bool hasFocus);
    static void RaisePause(bool paused);
    // Every one of these is heard, repeated or not.
    static void RaiseLowMemory();
    static void RaiseTerminating();
    static bool HasFocus();
    static bool IsPaused();
};

}  // namespace Engine
