/*
 * Turns pointer events into log lines during a run. Open writes the header and hooks an observer
 * into Input, the observer writes one line per event, and Close unhooks it and adds the end line.
 */
#include "engine/input/PointerRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLog.h"

namespace Engine {

// Without a Close the log gets no end line, so PointerReplay treats it like that of a killed run.
// The observer captured `this` and must not outlive it.
PointerRecorder::~PointerRecorder() {
    if (!file) return;
    Input::SetObserver(nullptr);
    std::fclose(file);
}

bool PointerRecorder::Open(const std::string& path, std::optional<std::uint64_t> seed) {
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Error("record: " + path + " cannot be written: " + std::strerror(errno));
        return false;
    }
    filePath = path;
    PointerLogLine header;
    header.kind = PointerLogLine::Kind::Header;
    header.seed = seed;
    std::fprintf(file, "%s\n", PointerLog::Encode(header).c_str());
    Input::SetObserver([this](std::uint64_t frame, const PointerEvent& event) {
        PointerLogLine line;
        line.frame = frame;
        line.event = event;
        line.event.position = PointerLog::PixelsToReference(event.position);
        std::fprintf(file, "%s\n", PointerLog::Encode(line).c_str());
        // Each line reaches the file at once: a killed run keeps everything up to its last frame.
        std::fflush(file);
    });
    return true;
}

// The observer goes first, because PointerReplay::Load rejects anything after the end line. Once
// `file` is null, a second Close and the destructor do nothing.
void PointerRecorder::Close(std::uint64_t frames) {
    if (!file) return;
    Input::SetObserver(nullptr);
    PointerLogLine end;
    end.kind = PointerLogLine::Kind::End;
    end.frame = frames;
    std::fprintf(file, "%s\n", PointerLog::Encode(end).c_str());
    if (std::fclose(file) != 0) Log::Error("record: " + filePath + " could not be finished");
    file = nullptr;
}

}  // namespace Engine
