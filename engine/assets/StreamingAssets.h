#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Subsystem.h"

namespace Engine {

// The streaming-assets folder: files read by relative path with their extension
// ("Hand/3/Finger.png"), asynchronously, as a phone reads them out of its package.
//
// A read is done on a worker thread; its callback always runs on the main thread, inside Poll,
// which the frame loop calls once per frame. A callback never runs inside ReadAsync, nor in the
// Poll that was already running when the read was asked for, so the result arrives in a later
// frame than the request. By default Poll first waits for every read asked for before it, so a
// run with a virtual clock sees each file arrive in the same frame every time; SetWaitForReads
// (false) lets a windowed run go on drawing while the disk is slow. A missing file calls back
// with ok false (and a logged warning); a path that could leave the root is refused with a
// logged error and also calls back with ok false, in the next Poll. Like the resource store, the
// folder keeps one file for pictures that are the same and a manifest (StoreManifest) naming it for
// the other paths; reads and Resolve follow it.
class StreamingAssets {
public:
    using Callback = std::function<void(bool ok, std::vector<std::uint8_t> bytes)>;

    // Also reads the root's manifest; a broken one is logged (file, key, line) and ignored.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The root holds a readable manifest (the built content always does).
    static bool HasManifest();
    // The file `relativePath` reads, if the path is acceptable (it need not exist): its own file, or
    // the one the manifest stores it as.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);

    static void ReadAsync(std::string_view relativePath, Callback callback);
    // Delivers finished reads, in the order they were asked for. Main thread, once per frame.
    static void Poll();
    // Reads asked for and not yet delivered.
    static std::size_t Pending();
    static void SetWaitForReads(bool wait);
    // Stops the worker and forgets undelivered reads without calling them (the app's shutdown;
    // a later ReadAsync starts the worker again).
    static void Shutdown();
    static SubsystemEntry Subsystem();
};

}  // namespace Engine
