#pragma once
#include <future>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

namespace GamePlay {

// Where one finished hand's photograph goes, and the sizes it is kept at besides.
struct PhotographRequest {
    int id = 0;
    std::string photoPath;
    std::string thumbnailPath;
    int photoQuality = 90;
    int thumbnailQuality = 85;
    int thumbnailWidth = 0, thumbnailHeight = 0;
    // The capture kept in memory for the grading screen: the size it is shown at, not the screen's.
    int shownWidth = 0, shownHeight = 0;
};

// What came of it. `saved`: the photograph's file is whole under its name (and only then is there a
// thumbnail). `shown` is the capture at its shown size, made whether or not the files could be
// written, so the grading screen has the design either way.
struct WrittenPhotograph {
    bool saved = false;
    bool thumbnailSaved = false;
    Engine::Image shown;
    std::vector<std::string> warnings;  // for the main thread to log, in order
};

// Encodes the finished hand's photograph and its thumbnail as JPEG and writes them on a thread of
// its own: a full-screen encode cost the frame of the photograph 15-20 ms of the main thread.
//
// A file is written under a temporary name and renamed into place, so a game killed while the
// thread writes leaves no cut-off photograph under a photograph's name (the half-written temporary
// is written over the next time, and no listing reads it). A photograph already there is never
// written over. The caller counts the photograph only once Take says it is saved, so a kill before
// that plays the customer again instead of counting a file that is not there.
class PhotographWriter {
public:
    PhotographWriter() = default;
    PhotographWriter(const PhotographWriter&) = delete;
    PhotographWriter& operator=(const PhotographWriter&) = delete;
    // Waits for a write still going, so its files are never left half done by this object.
    ~PhotographWriter();

    // Everything the thread does, on the calling thread: touches nothing but its arguments and the
    // two files (and their temporaries).
    static WrittenPhotograph Write(const Engine::Image& frame, const PhotographRequest& request);

    // Hands `frame` to a new thread. One write at a time: take the last one's result first (a second
    // Start waits for the first, whose result is then gone).
    void Start(Engine::Image frame, PhotographRequest request);
    // A write was started and not taken yet.
    bool busy() const { return job.valid(); }
    // Its result is there, so Take will not wait.
    bool ready() const;
    // The result, waiting for the thread if it is still at work; afterwards not busy.
    WrittenPhotograph Take();

private:
    std::future<WrittenPhotograph> job;
};

}  // namespace GamePlay
