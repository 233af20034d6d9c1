#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/PointerLog.h"

namespace Engine {

// Feeds a pointer log back: each frame, before its input is applied, the events recorded for that
// frame are queued as the window would have queued them. Headless runs are on the virtual clock, so
// with the same seed and data folder the replayed run is the recorded one, frame for frame.
class PointerReplay {
public:
    // An hour of frames at 60 a second: a log that falls silent for longer than this between two
    // of its lines (an end frame of 2^64 - 1, say) would run the game for ever, and is refused.
    static constexpr std::uint64_t MAX_SILENT_FRAMES = 60ull * 60 * 60;

    // Reads the whole log; false with the reason ("file F: line N: ...") in `error`.
    bool Load(const std::string& path, std::string& error);
    // Queues the events of the frame Input is about to apply.
    void Feed();
    // The recorded run's length in frames, when the log ends with its end line (a killed run's does not).
    std::optional<std::uint64_t> endFrame() const { return recordedEnd; }
    // The frame the replay ends on: its end line's, else (a killed run's log) its last event's.
    std::uint64_t lastFrame() const;
    std::optional<std::uint64_t> seed() const { return recordedSeed; }
    // Every event fed, and the end line's frame (if any) reached.
    bool finished() const;
    std::size_t eventCount() const { return lines.size(); }

private:
    std::vector<PointerLogLine> lines;
    std::size_t next = 0;
    std::optional<std::uint64_t> recordedEnd;
    std::optional<std::uint64_t> recordedSeed;
};

}  // namespace Engine
