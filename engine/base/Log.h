#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Log, Warning, Error };

// The engine's log: one line per message, on stderr, with an optional listener so tests and the
// in-game console can read what was said.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the listener; returns the previous one so a scope can restore it.
    static Listener SetListener(Listener listener);
    // Silences stderr (tests that expect errors keep their output readable).
    static void SetQuiet(bool quiet);
};

}  // namespace Engine
