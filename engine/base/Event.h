#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of call-backs raised together (a button's click, an advertisement that loaded). Listeners
// added while it is raised are called from the next raise on; a listener removed while it is raised
// (by itself or another) is not called again, not even later in the same raise. Main thread only.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    // Undoes one Subscribe.
    using Subscription = std::function<void()>;

    // Returns an id for Remove.
    int Add(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void Remove(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    // Add, returning the call that removes the listener again (for owners that keep a list of
    // what to undo). The event must outlive the subscription's call.
    Subscription Subscribe(Listener listener) {
        const int id = Add(std::move(listener));
        return [this, id] { Remove(id); };
    }
    void Clear() { listeners.clear(); }
    std::size_t count() const { return listeners.size(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot) {
            const bool stillThere =
                std::any_of(listeners.begin(), listeners.end(), [&](const Entry& l) { return l.id == e.id; });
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

}  // namespace Engine
