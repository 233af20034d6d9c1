#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace Testing {

// Collects what the engine logs while it lives, and keeps stderr quiet meanwhile, so the errors a
// test provokes on purpose do not bury the ones it did not expect. Every line is kept twice: in the
// order it came with its level (`lines`), and sorted by level (`errors`, `warnings`, `infos`).
// Tests may clear either view to count again from a point.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        Engine::Log::SetQuiet(true);
        previous = Engine::Log::SetListener([this](Engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
            ByLevel(level).emplace_back(text);
        });
    }
    ~LogCapture() {
        Engine::Log::SetListener(previous);
        Engine::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;
    std::vector<std::string> errors, warnings, infos;

private:
    std::vector<std::string>& ByLevel(Engine::LogLevel level) {
        switch (level) {
            case Engine::LogLevel::Error: return errors;
            case Engine::LogLevel::Warning: return warnings;
            default: return infos;
        }
    }

    Engine::Log::Listener previous;
};

}  // namespace Testing
