#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects what the engine logs during a test, and keeps stderr quiet for the errors we provoke.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        Engine::Log::SetQuiet(true);
        previous = Engine::Log::SetListener(
            [this](Engine::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() {
        Engine::Log::SetListener(previous);
        Engine::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;

private:
    Engine::Log::Listener previous;
};
