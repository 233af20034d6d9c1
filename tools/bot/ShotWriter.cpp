/*
 * Passes pictures from the caller to one worker thread through a bounded queue. One mutex guards
 * the queue and both flags, and one condition variable serves every wait, so each waiter checks
 * its own predicate. On destruction the worker still empties the queue before it leaves, and the
 * join waits for that.
 */
#include "tools/bot/ShotWriter.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace Bot {

// The worker is the last member declared, so it starts with the lock, queue and flags already
// built.
ShotWriter::ShotWriter() : worker([this] { Run(); }) {}

ShotWriter::~ShotWriter() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void ShotWriter::Save(Engine::Image picture, std::string path) {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return waiting.size() < MAX_WAITING; });
    waiting.emplace_back(std::move(picture), std::move(path));
    changed.notify_all();
}

void ShotWriter::Flush() {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return waiting.empty() && !writing; });
}

void ShotWriter::Run() {
    std::unique_lock guard(lock);
    for (;;) {
        changed.wait(guard, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty()) break;
        auto [picture, path] = std::move(waiting.front());
        waiting.pop_front();
        // Raised under the same lock as the pop, so Flush cannot see an empty queue while this
        // picture is still being written.
        writing = true;
        changed.notify_all();
        guard.unlock();
        if (!picture.SavePng(path)) Engine::Log::Warning("autoplay: the screenshot " + path + " could not be written");
        guard.lock();
        writing = false;
        changed.notify_all();
    }
    guard.unlock();
    // SDL only tidies the per-thread error store of threads it made itself.
    SDL_TLSCleanup();
}

}  // namespace Bot
