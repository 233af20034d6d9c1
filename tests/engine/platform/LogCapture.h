/*
 * Sorts engine log messages into three lists by level from construction to destruction, then hands
 * the log back to the listener that was there before.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace EngineTest {

// Collects what the engine logs while it lives, and keeps stderr quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetQuiet(true);
        // The listener holds this object's address, so a copy would not receive anything; copying
        // is deleted. A level other than Error or Warning lands in infos.
        previous = Engine::Log::SetListener([this](Engine::LogLevel level, std::string_view message) {
            (level == Engine::LogLevel::Error ? errors : level == Engine::LogLevel::Warning ? warnings : infos)
                .emplace_back(message);
        });
    }
    ~LogCapture() {
        Engine::Log::SetListener(previous);
        Engine::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors, warnings, infos;

private:
    Engine::Log::Listener previous;
};

}  // namespace EngineTest
