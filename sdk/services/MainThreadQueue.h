#pragma once
#include <cstddef>
#include <functional>

namespace HalcyraSDK::Services {

// Where the local services hand their answers back. A real advertising or consent library answers on
// its own thread and the SDK layer hops back to the main thread; our stand-ins simply post the answer
// here with the service's latency, and a small behaviour polls the queue once per frame (Update
// phase), so every call-back of the SDK runs on the main thread between two frames of game code.
//
// Latencies are real time: a consent form pauses the game (time scale 0) while the services keep
// answering.
class MainThreadQueue {
public:
    MainThreadQueue() = delete;

    // Runs `action` in the first poll at least `delaySeconds` of real time from now (0: the next
    // poll, never inside the call). Actions due together run in the order they were posted.
    static void Post(float delaySeconds, std::function<void()> action);
    // Runs every action that is due. Called by the dispatcher each frame; tests may call it too.
    static void Poll();
    static std::size_t Pending();
    // Drops every pending action (scene teardown, tests).
    static void Clear();
};

}  // namespace HalcyraSDK::Services
