/*
 * Gives tests a record of the engine's log messages and a scratch folder on disk. Each helper does
 * its setup in the constructor and undoes it in the destructor. The log listener is shared by the
 * whole process, so nested captures must end in the reverse order of their start.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace GfxTest {

// Collects what the engine logs while it lives, and keeps stderr quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetQuiet(true);
        // The listener keeps a pointer to this object, which therefore must not be copied or
        // moved. The one it replaces is kept for the destructor to restore.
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

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // The process id separates test runs going on at once, the counter separates folders
        // within one run.
        root = std::filesystem::temp_directory_path() /
               ("pinaveli-gfx-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~TempFolder() {
        // With an error code the removal does not throw for a file system error, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return (root / name).string(); }

private:
    std::filesystem::path root;
};

}  // namespace GfxTest
