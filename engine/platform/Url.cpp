/*
 * Checks a URL against four schemes and hands an accepted one to the installed launcher, or to
 * xdg-open in a child process when none is set. Open runs the check first, so a launcher only
 * receives accepted URLs from it. The launcher is shared state, read and replaced under one mutex.
 */
#include "engine/platform/Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace Engine {
namespace {
std::mutex launcherMutex;
Url::Launcher launcher;

bool LaunchWithXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    // posix_spawnp takes non-const char pointers, so both strings are local copies whose buffers
    // outlive the call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("Url: cannot start xdg-open for " + url + ": " + std::strerror(error));
        return false;
    }
    // xdg-open hands the URL on and exits; someone has to reap it, and the frame must not wait.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}
}  // namespace

bool Url::IsAllowed(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web = scheme == "http" || scheme == "https";
    const bool store = scheme == "market" || scheme == "itms-apps";
    if (!web && !store) return false;
    // Web pages need a host: "https:" alone or "https:relative" is no page.
    if (web && url.compare(colon, 3, "://") != 0) return false;
    // A bare "market:" stops here: the colon is at 6 and the size is 7.
    if (url.size() <= colon + 1) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Url::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Error("Url: refused to open '" + url + "': only http, https and store links are opened");
        return false;
    }
    Launcher current;
    {
        // The lock covers only the copy; a launcher that calls SetLauncher while running would
        // otherwise deadlock.
        std::lock_guard lock(launcherMutex);
        current = launcher;
    }
    return current ? current(url) : LaunchWithXdgOpen(url);
}

Url::Launcher Url::SetLauncher(Launcher next) {
    std::lock_guard lock(launcherMutex);
    Launcher previous = std::move(launcher);
    launcher = std::move(next);
    return previous;
}

}  // namespace Engine
