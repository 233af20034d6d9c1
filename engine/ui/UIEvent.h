#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of call-backs raised by a widget (a button's click, a slider's value). Listeners added or
// removed while the event is being raised take effect from the next raise, so a listener may safely
// rebind the button it was called from.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t listenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot)
            if (e.call) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace Engine
