/*
 * Reads files below a root folder on a background thread and hands their bytes back on the main
 * thread. ReadAsync stamps a request with the current poll count and passes it to the reader,
 * whose thread moves it from the queue to the finished list. Poll raises the count, takes the
 * results stamped earlier and runs their callbacks. One mutex guards that hand-over, another the
 * root and its manifest, which are replaced together. SetRoot has to come before the first read,
 * or the request is refused.
 */
#include "engine/assets/StreamingAssets.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/assets/AssetPath.h"
#include "engine/assets/StoreManifest.h"
#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"

namespace Engine {
namespace {

// Refused is kept apart from Missing because ReadAsync has already logged the reason; Poll warns
// only about Missing.
enum class Status { Read, Missing, Refused };

struct Request {
    std::uint64_t id = 0;
    std::uint64_t stamp = 0;  // the number of Polls before the request
    std::string path;
    std::filesystem::path file;
    StreamingAssets::Callback callback;
};

struct Result {
    std::uint64_t id = 0;
    std::uint64_t stamp = 0;
    std::string path;
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;
    StreamingAssets::Callback callback;
};

// What the folder holds are pictures; anything else by that name is as good as missing, and says so.
Status ReadWhole(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    const FileRead::Result read = FileRead::Bytes(file, FileRead::PICTURE_LIMIT, bytes);
    if (read.Ok()) return Status::Read;
    // A plain missing file is left to Poll's warning. Other failures are logged here with their
    // cause, since the returned status no longer carries it.
    if (read.status != FileRead::Status::Missing) Log::Error("StreamingAssets: " + read.error);
    return Status::Missing;
}

}  // namespace

// One thread that reads files in the order they were asked for; the engine context owns it.
class StreamingReader {
public:
    ~StreamingReader() { Stop(); }

    void Submit(Request request) {
        std::lock_guard lock(mutex);
        // The thread starts with the first read, and again after Stop, whose join leaves it not
        // joinable. The flag is cleared first, or the new thread would return at once.
        if (!thread.joinable()) {
            stopping = false;
            thread = std::thread([this] { Run(); });
        }
        queue.push_back(std::move(request));
        wake.notify_one();
    }

    // A refused request skips the disk but is delivered like any other.
    void Refuse(Request request) {
        std::lock_guard lock(mutex);
        finished.push_back(
            {request.id, request.stamp, std::move(request.path), Status::Refused, {}, std::move(request.callback)});
    }

    // Results of requests stamped before `stamp`, in request order; with `wait`, after every
    // queued read is done (the main thread is the only one that asks, and it is here).
    std::vector<Result> Take(std::uint64_t stamp, bool wait) {
        std::unique_lock lock(mutex);
        // A request being read is in neither the queue nor the finished list, so busy has to be
        // checked as well. If no thread was ever started, the queue is empty and this doesn't
        // block.
        if (wait) idle.wait(lock, [this] { return queue.empty() && busy == 0; });
        std::vector<Result> ready;
        // With stamp 5, a result stamped 4 is moved out and one stamped 5 stays for a later call.
        auto keep = std::stable_partition(finished.begin(), finished.end(),
                                          [stamp](const Result& r) { return r.stamp >= stamp; });
        std::move(keep, finished.end(), std::back_inserter(ready));
        finished.erase(keep, finished.end());
        // The finished list is in order of completion: if read 1 is still on the disk when request
        // 2 is refused, 2 is stored before 1.
        std::sort(ready.begin(), ready.end(), [](const Result& a, const Result& b) { return a.id < b.id; });
        return ready;
    }

    std::size_t Pending() {
        std::lock_guard lock(mutex);
        // A request counts in exactly one of the three places, and the lock keeps it from being
        // seen halfway between them.
        return queue.size() + busy + finished.size();
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            // Set under the lock, so the worker can't test its condition, miss the change and then
            // sleep through the wake-up.
            stopping = true;
            wake.notify_all();
        }
        // The lock must be free here, because the worker needs it to store the read it is on. That
        // last result is dropped below with the rest.
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex);
        queue.clear();
        finished.clear();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping goes before queued work: requests still in the queue are not read.
            if (stopping) return;
            Request request = std::move(queue.front());
            queue.pop_front();
            ++busy;
            // The disk is read without the lock, so Submit and Pending don't have to wait for it.
            lock.unlock();
            Result result{
                request.id, request.stamp, std::move(request.path), Status::Missing, {}, std::move(request.callback)};
            result.status = ReadWhole(request.file, result.bytes);
            lock.lock();
            finished.push_back(std::move(result));
            --busy;
            if (queue.empty() && busy == 0) idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Request> queue;
    std::vector<Result> finished;
    int busy = 0;
    bool stopping = false;
    std::thread thread;
};

namespace {

StreamingReader& TheReader() { return SubsystemSlot<StreamingReader>::Get(); }

std::mutex rootMutex;
std::filesystem::path root;
// Starts as an empty list rather than null, so it can be used before SetRoot without a check.
std::shared_ptr<const StoreManifest> manifest = std::make_shared<StoreManifest>();

// The file a relative path reads: its own, else the copy the manifest says it is stored as.
std::filesystem::path FileFor(const std::filesystem::path& base, const StoreManifest& list, const std::string& path) {
    std::filesystem::path own = base / path;
    std::error_code error;
    if (std::filesystem::is_regular_file(own, error)) return own;
    if (const std::string* storedAs = list.StoredAs(path)) return base / *storedAs;
    // With neither a file nor an alias, the path itself is returned, and the read then reports it
    // missing.
    return own;
}
// Main thread only, like ReadAsync and Poll.
std::uint64_t polls = 0;
std::uint64_t nextId = 1;
std::atomic<bool> waitForReads{true};

}  // namespace

void StreamingAssets::SetRoot(const std::filesystem::path& folder) {
    // The manifest is read before the lock is taken, so nobody waits at rootMutex for the disk.
    auto read = std::make_shared<const StoreManifest>(folder.empty() ? StoreManifest() : StoreManifest::Read(folder));
    if (!read->Error().empty())
        Log::Error("StreamingAssets: " + read->Error() + "; every path is read as its own file");
    std::lock_guard lock(rootMutex);
    root = folder;
    manifest = std::move(read);
}

bool StreamingAssets::HasManifest() {
    std::lock_guard lock(rootMutex);
    return !manifest->Missing() && manifest->Error().empty();
}

std::filesystem::path StreamingAssets::Root() {
    std::lock_guard lock(rootMutex);
    return root;
}

std::optional<std::filesystem::path> StreamingAssets::Resolve(std::string_view relativePath) {
    if (AssetPath::Problem(relativePath)) return std::nullopt;
    std::filesystem::path base;
    std::shared_ptr<const StoreManifest> list;
    {
        std::lock_guard lock(rootMutex);
        base = root;
        // The shared pointer keeps this list alive even if SetRoot replaces it while FileFor is
        // still using it.
        list = manifest;
    }
    if (base.empty()) return std::nullopt;
    return FileFor(base, *list, std::string(relativePath));
}

void StreamingAssets::ReadAsync(std::string_view relativePath, Callback callback) {
    Request request{nextId++, polls, std::string(relativePath), {}, std::move(callback)};
    std::optional<std::string> problem = AssetPath::Problem(relativePath);
    const std::filesystem::path base = Root();
    if (!problem && base.empty()) problem = "no root folder is set";
    if (problem) {
        Log::Error("StreamingAssets: refused '" + request.path + "': " + *problem);
        TheReader().Refuse(std::move(request));
        return;
    }
    request.file = *Resolve(relativePath);
    TheReader().Submit(std::move(request));
}

void StreamingAssets::Poll() {
    // Raised before Take, so requests made since the last Poll qualify now, while one made by a
    // callback below carries the new count and waits for the next Poll.
    ++polls;
    for (Result& result : TheReader().Take(polls, waitForReads.load())) {
        if (result.status == Status::Missing) Log::Warning("StreamingAssets: " + result.path + " not found");
        // A request without a callback is still read, and still warned about when missing.
        if (!result.callback) continue;
        // One failing receiver must not cost the others their files.
        try {
            result.callback(result.status == Status::Read, std::move(result.bytes));
        } catch (const std::exception& e) {
            Log::Error("StreamingAssets: the receiver of " + result.path + " failed: " + e.what());
        } catch (...) {
            Log::Error("StreamingAssets: the receiver of " + result.path + " failed");
        }
    }
}

std::size_t StreamingAssets::Pending() { return TheReader().Pending(); }

void StreamingAssets::SetWaitForReads(bool wait) { waitForReads.store(wait); }

void StreamingAssets::Shutdown() { TheReader().Stop(); }

SubsystemEntry StreamingAssets::Subsystem() { return SubsystemSlot<StreamingReader>::Entry("streaming assets"); }

}  // namespace Engine
