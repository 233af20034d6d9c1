/*
 * Checks what a raise does when its listeners change the list, and that Subscribe hands back a
 * function that unsubscribes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"

using Engine::Event;

TEST(Event, ListenersChangedDuringARaiseTakeEffectSafely) {
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only once the second listener has been added.
    int second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);  // removes a later listener of the same raise
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"})) << "removed: not called; added: not yet";
    calls.clear();
    event.Raise(2);
    // The listener added in the first raise now runs. The one added during this raise waits in
    // turn.
    EXPECT_EQ(calls.front(), "first 2");
    EXPECT_EQ(calls.back(), "added 2");
}

TEST(Event, SubscribeReturnsItsUndo) {
    Event<> event;
    int calls = 0;
    auto undo = event.Subscribe([&] { ++calls; });
    event.Raise();
    undo();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.count(), 0u);
}
