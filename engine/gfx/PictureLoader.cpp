#include "engine/gfx/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PictureCoverage.h"
#include "engine/gfx/Texture.h"

namespace Engine {
namespace {

// Decoded pixels waiting for their upload, at most (two full-screen pictures): past it the workers
// wait, so a station that names a dozen large pictures does not hold them all decoded at once.
constexpr std::size_t HELD_LIMIT = std::size_t{1080} * 1920 * 4 * 2;

struct Job {
    std::uint64_t id = 0;
    std::weak_ptr<Texture> texture;
    std::string file;
    PictureLoader::Maker make;  // set: the picture is made by it, not read from `file`
};

struct Decoded {
    std::uint64_t id = 0;
    std::weak_ptr<Texture> texture;
    std::string file;
    std::optional<Image> image;
    bool opaque = false;
    std::shared_ptr<PictureCoverage> coverage;
    std::string error;
    bool skipped = false;  // nobody wanted it any more when its turn came
    int rowsUploaded = 0;  // a large picture goes up in bands of rows over several frames
};

bool AllOpaque(const Image& image) {
    const std::uint8_t* p = image.data();
    for (std::size_t i = 3; i < image.sizeBytes(); i += 4)
        if (p[i] != 255) return false;
    return true;
}

// Runs on a worker, or on the main thread when nothing else will: touches nothing but the job.
Decoded Decode(Job job) {
    Decoded done;
    done.id = job.id;
    done.texture = std::move(job.texture);
    done.file = std::move(job.file);
    if (done.texture.expired()) {
        done.skipped = true;
        return done;
    }
    try {
        done.image = job.make ? job.make(done.error) : Image::Load(done.file, done.error);
        if (done.image) {
            done.opaque = AllOpaque(*done.image);
            done.coverage = std::make_shared<PictureCoverage>(*done.image);
        }
    } catch (const std::exception& e) {
        done.image.reset();
        done.error = "Image: cannot decode '" + done.file + "': " + e.what();
    }
    return done;
}

// Main thread: what a made picture had to leave out is said as its pixels go up.
void ReportNote(Decoded& done) {
    if (done.image && !done.error.empty()) Log::Warning(std::exchange(done.error, {}));
}

// Main thread.
void HandOver(Decoded& done) {
    std::shared_ptr<Texture> texture = done.texture.lock();
    ReportNote(done);
    if (!done.image) {
        if (!done.skipped) Log::Error(done.error);
        if (texture) texture->GiveUp();
        return;
    }
    if (texture) texture->ArriveRows(*done.image, done.rowsUploaded, done.image->height(), done.opaque, done.coverage);
}

std::size_t BytesOf(const Decoded& done) { return done.image ? done.image->sizeBytes() : 0; }

bool Holds(const std::weak_ptr<Texture>& held, const Texture& texture) {
    const std::shared_ptr<Texture> live = held.lock();
    return live.get() == &texture;
}

}  // namespace

// The queue, the workers and what they have finished; guarded by one mutex.
class PictureDecoders {
public:
    ~PictureDecoders() { StopThreads(); }

    void Start(int count) {
        // SDL_image sets its decoders up on first use; done here, once, before any worker can race to it.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        std::lock_guard lock(mutex);
        stopping = false;
        for (int i = 0; i < count; ++i) threads.emplace_back([this] { Run(); });
    }

    void StopThreads() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            wake.notify_all();
        }
        for (std::thread& thread : threads) thread.join();
        threads.clear();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || (!queue.empty() && (held < HELD_LIMIT || draining)); });
            if (stopping) break;
            Job job = std::move(queue.front());
            queue.pop_front();
            busy.emplace_back(job.id, job.texture);
            lock.unlock();
            Decoded done = Decode(std::move(job));
            lock.lock();
            std::erase_if(busy, [&](const auto& entry) { return entry.first == done.id; });
            held += BytesOf(done);
            const std::uint64_t id = done.id;
            finished.emplace(id, std::move(done));
            progress.notify_all();
        }
        lock.unlock();
        // SDL keeps its error text per thread and tidies it only for threads it made itself.
        SDL_TLSCleanup();
    }

    // The first request not finished yet: nothing at or after it may be handed over before it.
    std::uint64_t FirstOutstanding() const {
        std::uint64_t first = std::numeric_limits<std::uint64_t>::max();
        if (!queue.empty()) first = queue.front().id;
        for (const auto& entry : busy) first = std::min(first, entry.first);
        return first;
    }

    bool Idle() const { return queue.empty() && busy.empty(); }

    // Main thread: moves what is done, up to the first request still outstanding, to `arrived`, so
    // pictures go up in the order they were asked for. Waiting, first for the next one in that order
    // (a worker always has it, since they take requests in order).
    bool TakeNext(bool waitForIt) {
        std::unique_lock lock(mutex);
        if (waitForIt)
            progress.wait(
                lock, [this] { return Idle() || (!finished.empty() && finished.begin()->first < FirstOutstanding()); });
        const std::uint64_t limit = FirstOutstanding();
        while (!finished.empty() && finished.begin()->first < limit) {
            arrived.push_back(std::move(finished.begin()->second));
            finished.erase(finished.begin());
        }
        return !arrived.empty();
    }

    // Main thread: queued for the workers in request order, or made here and handed over at once
    // when there are none.
    void Add(Job job) {
        {
            std::lock_guard lock(mutex);
            job.id = nextId++;
            if (!threads.empty()) {
                queue.push_back(std::move(job));
                wake.notify_one();
                return;
            }
        }
        Decoded done = Decode(std::move(job));
        HandOver(done);
    }

    // Main thread: pixels handed over or dropped no longer count against the limit.
    void Release(const Decoded& done) {
        const std::size_t bytes = BytesOf(done);
        if (bytes == 0) return;
        std::lock_guard lock(mutex);
        held -= std::min(held, bytes);
        wake.notify_all();
    }

    mutable std::mutex mutex;
    std::condition_variable wake, progress;
    std::deque<Job> queue;
    std::vector<std::pair<std::uint64_t, std::weak_ptr<Texture>>> busy;  // being decoded now
    std::map<std::uint64_t, Decoded> finished;
    // Main thread only: handed over by the workers, in request order, waiting for upload budget.
    std::deque<Decoded> arrived;
    std::vector<std::thread> threads;
    bool stopping = false;
    bool draining = false;  // everything is wanted now: the limit is lifted
    std::size_t held = 0;   // bytes of decoded pixels in `finished` and `arrived`
    bool wait = true;
    std::size_t budget = PictureLoader::DEFAULT_UPLOAD_BUDGET;
    std::uint64_t nextId = 1;
};

PictureLoader& PictureLoader::Get() { return SubsystemSlot<PictureLoader>::Get(); }

SubsystemEntry PictureLoader::Subsystem() { return SubsystemSlot<PictureLoader>::Entry("picture decoding"); }

PictureLoader::PictureLoader() : decoders(std::make_unique<PictureDecoders>()) {}

PictureLoader::~PictureLoader() { Stop(); }

void PictureLoader::SetWorkers(int count) {
    count = std::max(0, count);
    if (count == workers()) return;
    decoders->StopThreads();
    if (count > 0) {
        decoders->Start(count);
        std::lock_guard lock(decoders->mutex);
        decoders->wake.notify_all();  // whatever was queued meanwhile
        return;
    }
    // No one left to decode: what is queued is decoded here, in order.
    std::deque<Job> left;
    {
        std::lock_guard lock(decoders->mutex);
        left.swap(decoders->queue);
    }
    for (Job& job : left) {
        Decoded done = Decode(std::move(job));
        std::lock_guard lock(decoders->mutex);
        decoders->finished.emplace(done.id, std::move(done));
    }
    FinishAll();
}

int PictureLoader::workers() const {
    std::lock_guard lock(decoders->mutex);
    return static_cast<int>(decoders->threads.size());
}

void PictureLoader::SetWaitForDecodes(bool wait) {
    std::lock_guard lock(decoders->mutex);
    decoders->wait = wait;
}

bool PictureLoader::waitsForDecodes() const {
    std::lock_guard lock(decoders->mutex);
    return decoders->wait;
}

void PictureLoader::EndDecodingThread() { SDL_TLSCleanup(); }

void PictureLoader::SetUploadBudget(std::size_t bytes) {
    std::lock_guard lock(decoders->mutex);
    decoders->budget = bytes;
}

void PictureLoader::Request(const std::shared_ptr<Texture>& texture, const std::string& file) {
    if (texture) decoders->Add(Job{0, texture, file, {}});
}

void PictureLoader::Request(const std::shared_ptr<Texture>& texture, Maker make) {
    if (texture && make) decoders->Add(Job{0, texture, texture->name(), std::move(make)});
}

void PictureLoader::Poll() {
    bool waitForIt = false;
    std::size_t budget = 0;
    {
        std::lock_guard lock(decoders->mutex);
        if (decoders->threads.empty() && decoders->finished.empty() && decoders->arrived.empty()) return;
        waitForIt = decoders->wait;
        budget = decoders->budget;
    }
    auto& arrived = decoders->arrived;
    std::size_t left = budget;
    while (!arrived.empty() || decoders->TakeNext(waitForIt)) {
        Decoded& done = arrived.front();
        const std::shared_ptr<Texture> texture = done.texture.lock();
        if (!done.image || !texture || !texture->pending()) {
            HandOver(done);  // an error to report, or nobody to give the pixels to
            decoders->Release(done);
            arrived.pop_front();
            continue;
        }
        const int height = done.image->height();
        const std::size_t rowBytes = static_cast<std::size_t>(done.image->width()) * 4;
        int rows = height - done.rowsUploaded;
        if (static_cast<std::size_t>(rows) * rowBytes > left) {
            // A band of it now, the rest in the next frames; every Poll moves on by a row at least.
            rows = static_cast<int>(left / rowBytes);
            if (rows == 0 && left == budget) rows = 1;
            if (rows == 0) break;
        }
        ReportNote(done);
        texture->ArriveRows(*done.image, done.rowsUploaded, done.rowsUploaded + rows, done.opaque, done.coverage);
        done.rowsUploaded += rows;
        left -= std::min(left, static_cast<std::size_t>(rows) * rowBytes);
        if (texture->pending()) break;  // its next band waits for the next frame
        decoders->Release(done);
        arrived.pop_front();
        if (left == 0) break;
    }
}

void PictureLoader::Finish(const Texture& texture) {
    if (!texture.pending()) return;
    auto& arrived = decoders->arrived;
    if (auto it = std::find_if(arrived.begin(), arrived.end(),
                               [&](const Decoded& done) { return Holds(done.texture, texture); });
        it != arrived.end()) {
        Decoded done = std::move(*it);
        arrived.erase(it);
        HandOver(done);
        decoders->Release(done);
        return;
    }
    std::unique_lock lock(decoders->mutex);
    auto& queue = decoders->queue;
    // Not started: decoded here at once rather than behind everything queued before it.
    if (auto queued =
            std::find_if(queue.begin(), queue.end(), [&](const Job& job) { return Holds(job.texture, texture); });
        queued != queue.end()) {
        Job job = std::move(*queued);
        queue.erase(queued);
        lock.unlock();
        Decoded done = Decode(std::move(job));
        HandOver(done);
        return;
    }
    auto& finished = decoders->finished;
    // A worker has it: wait for that one only.
    const auto decoding = [&] {
        return std::any_of(decoders->busy.begin(), decoders->busy.end(),
                           [&](const auto& entry) { return Holds(entry.second, texture); });
    };
    decoders->progress.wait(lock, [&] { return !decoding(); });
    auto it = std::find_if(finished.begin(), finished.end(),
                           [&](const auto& entry) { return Holds(entry.second.texture, texture); });
    if (it == finished.end()) return;  // never asked for here
    Decoded done = std::move(it->second);
    finished.erase(it);
    lock.unlock();
    HandOver(done);
    decoders->Release(done);
}

void PictureLoader::FinishAll() {
    {
        std::unique_lock lock(decoders->mutex);
        decoders->draining = true;
        decoders->wake.notify_all();
        decoders->progress.wait(lock, [this] { return decoders->Idle(); });
        decoders->draining = false;
        for (auto& [id, done] : decoders->finished) decoders->arrived.push_back(std::move(done));
        decoders->finished.clear();
    }
    std::deque<Decoded> ready;
    ready.swap(decoders->arrived);
    for (Decoded& done : ready) {
        HandOver(done);
        decoders->Release(done);
    }
}

std::size_t PictureLoader::Pending() const {
    std::lock_guard lock(decoders->mutex);
    return decoders->queue.size() + decoders->busy.size() + decoders->finished.size() + decoders->arrived.size();
}

void PictureLoader::Stop() {
    decoders->StopThreads();
    std::deque<Job> queue;
    std::map<std::uint64_t, Decoded> finished;
    {
        std::lock_guard lock(decoders->mutex);
        queue.swap(decoders->queue);
        finished.swap(decoders->finished);
        decoders->held = 0;
    }
    // Their textures will not be given pixels now: they read as pictures that never came.
    for (Job& job : queue)
        if (auto texture = job.texture.lock()) texture->GiveUp();
    for (auto& [id, done] : finished)
        if (auto texture = done.texture.lock()) texture->GiveUp();
    std::deque<Decoded> arrived;
    arrived.swap(decoders->arrived);
    for (Decoded& done : arrived)
        if (auto texture = done.texture.lock()) texture->GiveUp();
}

}  // namespace Engine
