/*
 * Loads a pointer recording into memory and plays it back into Input's queue by frame number. Load
 * checks the whole log first, then Feed moves a cursor through its events. Feed has to run before
 * Input::BeginFrame in each frame, or events land a frame late. The cursor and Input's frame count
 * together decide when the replay is over.
 */
#include "engine/input/PointerReplay.h"

#include <fstream>

#include "engine/input/Input.h"

namespace Engine {

bool PointerReplay::Load(const std::string& path, std::string& error) {
    lines.clear();
    next = 0;
    recordedEnd.reset();
    recordedSeed.reset();
    std::ifstream in(path);
    if (!in) {
        error = "file " + path + ": cannot be read";
        return false;
    }
    std::string text;
    int lineNumber = 0;
    std::uint64_t lastFrame = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "file " + path + ": line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        if (recordedEnd) return fail("nothing may follow the end line");
        PointerLogLine line;
        std::string why;
        if (!PointerLog::Decode(text, line, why)) return fail(why);
        if (line.kind == PointerLogLine::Kind::Header) {
            // Blank lines count too, so a header after one is refused. A log with no header still
            // loads, without a seed.
            if (lineNumber != 1) return fail("the header belongs on the first line");
            recordedSeed = line.seed;
            continue;
        }
        // Must precede the gap check, whose unsigned subtraction would wrap if frames went back.
        // Equal frames pass, as one frame can hold several events.
        if (line.frame < lastFrame) return fail("key 'frame': frames go backwards");
        if (line.frame - lastFrame > MAX_SILENT_FRAMES)
            return fail("key 'frame': " + std::to_string(line.frame) + " comes " + std::to_string(line.frame - lastFrame) +
                        " frames after the line before it, more than an hour of frames");
        lastFrame = line.frame;
        if (line.kind == PointerLogLine::Kind::End) {
            recordedEnd = line.frame;
            continue;
        }
        lines.push_back(line);
    }
    return true;
}

void PointerReplay::Feed() {
    const std::uint64_t frame = Input::framesApplied();
    // A frame the log is already past (a replay started late) gets its events at once, in order.
    while (next < lines.size() && lines[next].frame <= frame) {
        PointerEvent event = lines[next].event;
        event.position = PointerLog::ReferenceToPixels(event.position);
        Input::Queue(event);
        ++next;
    }
}

std::uint64_t PointerReplay::lastFrame() const {
    if (recordedEnd) return *recordedEnd;
    return lines.empty() ? 0 : lines.back().frame;
}

bool PointerReplay::finished() const {
    if (next < lines.size()) return false;
    // The count is also the next frame's index: an end line of 913 is reached once frames 0 to 912
    // have applied.
    return Input::framesApplied() >= lastFrame();
}

}  // namespace Engine
