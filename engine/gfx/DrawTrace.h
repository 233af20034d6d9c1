#pragma once
#include <string>

namespace Engine {

// Records everything one frame asks of the renderer — target switches, clears, clips, batches,
// copies, uploads — with the pictures they read, into a folder. bench/bare_sdl_reference replays such
// a folder with nothing but SDL, so a screen's frame cost can be held against bare drawing of exactly
// the same pictures. The format is in docs/architecture.md.
class DrawTrace {
public:
    // The next frame that starts (BeginFrame) is added to the trace of `folder` (created when
    // missing). A trace may gather any number of frames, from any moments of the run; each trace is
    // written by Finish.
    static void RecordNextFrame(const std::string& folder);
    static bool Armed();
    // Called by the application at the start and the end of every frame.
    static void BeginFrame();
    static void EndFrame();
    // Writes every trace (frame.trace; pictures are written as they are first seen). The application
    // calls it at exit.
    static void Finish();
    static int FramesRecorded(const std::string& folder);
};

}  // namespace Engine
