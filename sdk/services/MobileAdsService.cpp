/*
 * Simulates the start-up of the ads library and turns the application's pause events into
 * app-state notifications. Callers of Initialize during the latency are gathered in one list and
 * answered together; later callers are answered through the queue.
 */
#include "sdk/services/MobileAdsService.h"

#include "engine/platform/AppEvents.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {
namespace {
struct State {
    bool initialized = false;
    bool initializing = false;
    std::vector<std::function<void()>> waiting;
    ServiceEvent<AppState> appState;
    // Negative means not listening; both ListenToAppState and Reset test for this.
    int pauseListener = -1;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

void MobileAdsService::Initialize(std::function<void()> done) {
    State& s = S();
    if (s.initialized) {
        MainThreadQueue::Post(0, std::move(done));
        return;
    }
    s.waiting.push_back(std::move(done));
    // The answer already posted will serve this caller too.
    if (s.initializing) return;
    s.initializing = true;
    MainThreadQueue::Post(SdkSettings::Current().ads.latencySeconds, [] {
        State& st = S();
        st.initialized = true;
        st.initializing = false;
        // The list is moved to a local before the calls, so a callback that calls Reset cannot
        // destroy the list being walked.
        auto waiting = std::move(st.waiting);
        st.waiting.clear();
        for (auto& w : waiting)
            if (w) w();
    });
}

bool MobileAdsService::initialized() { return S().initialized; }

void MobileAdsService::SetRaiseAdEventsOnMainThread(bool) {}

ServiceEvent<AppState>& MobileAdsService::AppStateChanged() { return S().appState; }

void MobileAdsService::ListenToAppState() {
    State& s = S();
    if (s.pauseListener >= 0) return;
    s.pauseListener = Engine::AppEvents::AddPauseListener(
        [](bool paused) { S().appState.Raise(paused ? AppState::Background : AppState::Foreground); });
    // Reports the present state without waiting for a pause event. It is posted, and IsPaused is
    // read when it runs, so the value is current at that moment.
    MainThreadQueue::Post(
        0, [] { S().appState.Raise(Engine::AppEvents::IsPaused() ? AppState::Background : AppState::Foreground); });
}

void MobileAdsService::Reset() {
    // The listener is registered outside State, so it must be removed while its number is still
    // known.
    if (S().pauseListener >= 0) Engine::AppEvents::RemoveListener(S().pauseListener);
    S() = State{};
}

}  // namespace HalcyraSDK::Services
