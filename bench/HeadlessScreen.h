#pragma once
#include "engine/base/Log.h"
#include "engine/gfx/Graphics.h"

// Benchmarks draw offscreen at the 1080 x 1920 reference, as headless runs do. The driver's start-up
// chatter is kept out of the figures. False when no drawing surface could be opened.
inline bool OpenHeadlessScreen() {
    Engine::GraphicsOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    Engine::Log::SetQuiet(true);
    const bool open = Engine::Graphics::Open(options);
    Engine::Log::SetQuiet(false);
    return open;
}
