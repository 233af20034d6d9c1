#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/FrameStats.h"
#include "engine/time/FrameLoop.h"

namespace Engine {

class AudioDevice;
class EngineContext;
class PointerRecorder;
class PointerReplay;

// The running program: window (or offscreen surface), audio, the frame loop with every engine module
// hooked into its phase, and the command-line options. One exists at a time.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens graphics and audio and wires the frame loop. False (with a logged cause) when no
    // drawing surface could be had at all.
    bool Init();
    // Init failed on a file the command line named (a replay that is not ours): exit status 2.
    bool initBadInput() const { return badInput; }
    void RunFrame();
    // Runs frames until the window closes, RequestQuit, or --quit-after elapses (virtual seconds
    // when headless); then writes --capture and --stats. Returns the process exit status.
    int Run();
    void RequestQuit() { quitRequested = true; }
    bool quitting() const { return quitRequested; }
    // A fault the game cannot start or go on with (its first scene will not load): logs `message`
    // once, shows it in a window before closing, and makes Run return 1 after this frame.
    void Fail(const std::string& message);
    bool failed() const { return !failure.empty(); }

    const AppOptions& options() const { return opts; }
    FrameLoop& loop() { return *frameLoop; }
    AudioDevice& audio() { return *audioDevice; }
    const FrameStats& frameStats() const { return stats; }
    // Names what the frames that follow show (a screen, a station) for the frame statistics; with
    // --draw-trace, one frame of each name is recorded for the bare-SDL replay.
    void SetFrameSection(const std::string& name);
    // Writes the frame last drawn as a PNG; false with a logged cause on failure.
    bool CaptureTo(const std::string& path);

    static Application* Current();

private:
    bool badInput = false;
    void PumpEvents();
    // Keeps the window's place and size in the data folder for the next start.
    void RememberWindow();
    void ArmDrawTrace();

    AppOptions opts;
    std::unique_ptr<EngineContext> context;
    std::unique_ptr<FrameLoop> frameLoop;
    std::unique_ptr<AudioDevice> audioDevice;
    std::unique_ptr<PointerRecorder> recorder;
    std::unique_ptr<PointerReplay> replay;
    FrameStats stats;
    bool quitRequested = false;
    bool initialised = false;
    std::string failure;
};

}  // namespace Engine
