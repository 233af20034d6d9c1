/*
 * Prints each message to stderr, then passes it to the listener; one mutex guards the listener and
 * the quiet flag.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {
std::mutex logMutex;
Log::Listener listener;
bool quiet = false;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Log, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    Listener current;
    {
        std::lock_guard lock(logMutex);
        // The precision argument bounds the print, since a string_view need not end in a null.
        if (!quiet) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        current = listener;
    }
    // Runs on a copy with the lock released, so a listener may log or swap listeners itself
    // without deadlocking.
    if (current) current(level, message);
}

Log::Listener Log::SetListener(Listener next) {
    std::lock_guard lock(logMutex);
    Listener previous = std::move(listener);
    listener = std::move(next);
    return previous;
}

void Log::SetQuiet(bool q) {
    std::lock_guard lock(logMutex);
    quiet = q;
}

}  // namespace Engine
