#pragma once
#include "engine/base/Event.h"

namespace Engine {

// A widget's event (a button's click, a slider's value) with the names interface code expects.
template <class... Args>
class UIEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Listener;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return this->Add(std::move(listener)); }
    void RemoveListener(int id) { this->Remove(id); }
    void RemoveAllListeners() { this->Clear(); }
    std::size_t listenerCount() const { return this->count(); }
    void Invoke(Args... args) const { this->Raise(args...); }
};

}  // namespace Engine
