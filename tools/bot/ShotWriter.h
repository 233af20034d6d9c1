#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/gfx/Image.h"

namespace Bot {

// Writes the autoplayer's screenshots as PNG on a thread of its own: encoding a 1080 x 1920 picture
// takes longer than playing a second of the game, and five days have a few hundred of them. At most
// MAX_WAITING pictures wait (8 MB each); past that Save waits for the writer.
class ShotWriter {
public:
    static constexpr std::size_t MAX_WAITING = 4;

    ShotWriter();
    // Writes whatever still waits, then stops.
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    void Save(Engine::Image picture, std::string path);
    // Waits until every picture given so far is written.
    void Flush();

private:
    void Run();

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<Engine::Image, std::string>> waiting;
    bool writing = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace Bot
