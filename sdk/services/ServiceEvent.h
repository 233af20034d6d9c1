#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace HalcyraSDK::Services {

// The notifications a local service raises (an advertisement loaded, a form dismissed). Listeners
// added or removed while it is raised take effect from the next raise, so a listener may unsubscribe
// itself. Main thread only, like every answer of the services.
template <class... Args>
class ServiceEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void Remove(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners.clear(); }
    std::size_t count() const { return listeners.size(); }
    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot) {
            const bool stillThere = std::any_of(listeners.begin(), listeners.end(), [&](const Entry& l) { return l.id == e.id; });
            if (stillThere && e.call) e.call(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace HalcyraSDK::Services
