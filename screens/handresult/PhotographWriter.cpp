#include "screens/handresult/PhotographWriter.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

namespace GamePlay {

namespace {

namespace fs = std::filesystem;

// The bytes under `path`, whole or not at all: written beside it under a temporary name, then
// renamed, which replaces nothing and is one step for the file system.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& problem) {
    std::error_code error;
    if (fs::exists(path, error)) {
        problem = path + " already holds a photograph";
        return false;
    }
    const std::string part = path + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        if (!file) {
            problem = "cannot open " + part + " for writing";
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed here: a full disk often shows only when the last bytes go out.
        file.close();
        if (!file) {
            problem = "writing " + part + " failed";
            fs::remove(part, error);
            return false;
        }
    }
    fs::rename(part, path, error);
    if (error) {
        problem = "cannot move " + part + " to " + path + ": " + error.message();
        fs::remove(part, error);
        return false;
    }
    return true;
}

bool EncodeAndWrite(const Engine::Image& pixels, const std::string& path, int quality, const char* what, int id,
                    std::vector<std::string>& warnings) {
    std::vector<std::uint8_t> bytes;
    std::string problem = "it could not be encoded";
    if (pixels.EncodeJpg(bytes, quality) && WriteWhole(path, bytes, problem)) return true;
    // A full disk or a read-only folder costs this picture only: the game goes on, and the grading
    // screen still has the capture in memory.
    warnings.push_back("HandResultController: " + std::string(what) + " " + std::to_string(id) + " was not saved to " +
                       path + " (" + problem + "); the game goes on without it");
    return false;
}

}  // namespace

WrittenPhotograph PhotographWriter::Write(const Engine::Image& frame, const PhotographRequest& request) {
    WrittenPhotograph out;
    try {
        out.saved =
            EncodeAndWrite(frame, request.photoPath, request.photoQuality, "screenshot", request.id, out.warnings);
        // A thumbnail without its photograph would be one the collection can never open.
        if (out.saved && request.thumbnailWidth > 0 && request.thumbnailHeight > 0)
            out.thumbnailSaved =
                EncodeAndWrite(frame.Resized(request.thumbnailWidth, request.thumbnailHeight), request.thumbnailPath,
                               request.thumbnailQuality, "thumbnail", request.id, out.warnings);
        if (request.shownWidth > 0 && request.shownHeight > 0)
            out.shown = frame.Resized(request.shownWidth, request.shownHeight);
    } catch (const std::exception& e) {
        // Out of memory, most likely: a photograph not written is one not counted, never a crash.
        out.warnings.push_back("HandResultController: photograph " + std::to_string(request.id) +
                               " was not finished: " + e.what());
    }
    return out;
}

PhotographWriter::~PhotographWriter() {
    if (job.valid()) job.wait();
}

void PhotographWriter::Start(Engine::Image frame, PhotographRequest request) {
    if (job.valid()) job.wait();
    // Shared, so that the deferred fallback still has the pixels if the thread could not start.
    auto input =
        std::make_shared<const std::pair<Engine::Image, PhotographRequest>>(std::move(frame), std::move(request));
    auto write = [input] { return Write(input->first, input->second); };
    try {
        job = std::async(std::launch::async, write);
    } catch (const std::system_error&) {
        // No thread to be had: the photograph is written when it is taken, on the main thread.
        job = std::async(std::launch::deferred, std::move(write));
    }
}

bool PhotographWriter::ready() const {
    return job.valid() && job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

WrittenPhotograph PhotographWriter::Take() {
    if (!job.valid()) return {};
    return job.get();
}

}  // namespace GamePlay
