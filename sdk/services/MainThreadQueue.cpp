#include "sdk/services/MainThreadQueue.h"

#include <utility>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace HalcyraSDK::Services {
namespace {

struct Pending {
    double due;
    unsigned long long serial;
    std::function<void()> action;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}
unsigned long long nextSerial = 1;

// Polls the queue once per frame. It lives on its own object in the persistent scene, made the first
// time something is posted, so the services need no set-up in any scene.
class ServiceDispatcher : public Engine::Behaviour {
protected:
    void Update() override { MainThreadQueue::Poll(); }
    // The world is being torn down: nobody is left to hear the answers.
    void OnDestroy() override { MainThreadQueue::Clear(); }
};

Engine::Ref<ServiceDispatcher>& Dispatcher() {
    static Engine::Ref<ServiceDispatcher> dispatcher;
    return dispatcher;
}

void EnsureDispatcher() {
    if (Dispatcher()) return;
    Engine::GameObject* go = Engine::GameObject::Create("SdkServiceDispatcher");
    Dispatcher() = go->AddComponent<ServiceDispatcher>();
    Engine::World::Get().DontDestroyOnLoad(go);
}

}  // namespace

void MainThreadQueue::Post(float delaySeconds, std::function<void()> action) {
    if (!action) return;
    EnsureDispatcher();
    const double now = Engine::Time::realtimeSinceStartup();
    // Never in the poll of the frame that posted: an answer always comes "later".
    const double due = now + (delaySeconds > 0 ? delaySeconds : 0.0);
    Queue().push_back({due, nextSerial++, std::move(action)});
}

void MainThreadQueue::Poll() {
    const double now = Engine::Time::realtimeSinceStartup();
    const unsigned long long newest = nextSerial;  // actions posted during this poll wait for the next one
    for (;;) {
        auto& queue = Queue();
        auto best = queue.end();
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->serial >= newest || it->due > now) continue;
            if (best == queue.end() || it->due < best->due || (it->due == best->due && it->serial < best->serial))
                best = it;
        }
        if (best == queue.end()) return;
        std::function<void()> action = std::move(best->action);
        queue.erase(best);
        action();
    }
}

std::size_t MainThreadQueue::Pending() { return Queue().size(); }

void MainThreadQueue::Clear() { Queue().clear(); }

}  // namespace HalcyraSDK::Services
