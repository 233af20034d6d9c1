#pragma once
#include <filesystem>
#include <functional>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/StoredPicture.h"

namespace Artgen {

// Where generated files go and the work list that fills them. Generators queue jobs; each job draws
// and writes its own files, so the jobs can run on any number of threads and still give the same bytes.
class Output {
public:
    explicit Output(std::filesystem::path root);

    // Resource store: path without extension; ".png" or ".json" is appended. A picture keeps the name
    // the game reads it by ("UI/Title.png") and is stored in the smaller exact format (EncodeForStore):
    // when that is WebP, the file is "UI/Title.webp" and the store's manifest names it for the .png.
    void ResourcePng(const std::string& path, const Canvas& canvas);
    void ResourceJson(const std::string& path, const std::string& jsonText);
    // Streaming-assets store: path with its extension.
    void StreamingPng(const std::string& path, const Canvas& canvas);
    void StreamingJpeg(const std::string& path, const Canvas& canvas, int quality = 88);

    void Queue(std::function<void()> job) { jobs.push_back(std::move(job)); }
    // Runs the queued jobs, then writes the pictures they made: pictures that come out byte for
    // byte the same are written once, under the first of their paths in path order, and each
    // store's manifest.json lists every path that has no file of its own name (a copy, or a picture
    // stored as WebP) with the file that holds it. picture-checksums.json, beside the stores and not
    // part of them, gives each path's pixel checksum (PixelDigest) for the content check.
    void RunJobs(unsigned threads);

    // The first failure, or empty.
    std::string Error() const;
    size_t FileCount() const { return fileCount; }
    // Paths written as a manifest entry instead of a file of their own.
    size_t AliasCount() const { return aliasCount; }

    // One grid per folder: every picture written under that folder, in path order.
    bool WriteContactSheets(const std::filesystem::path& dir, std::string& error) const;
    void KeepThumbnails(bool keep) { keepThumbnails = keep; }

private:
    void WriteFile(const std::filesystem::path& file, const std::function<bool(const std::filesystem::path&)>& write);
    void Remember(const std::string& store, const std::string& path, const Canvas& canvas);
    void Keep(const std::string& store, const std::string& path, const Canvas& canvas);
    void WritePictures();

    std::filesystem::path root;
    std::vector<std::function<void()>> jobs;
    mutable std::mutex mutex;
    std::string firstError;
    size_t fileCount = 0;
    size_t aliasCount = 0;
    struct Kept {
        StoredPicture stored;
        std::uint64_t digest = 0;
    };
    // Encoded pictures by store and path (with extension), until the jobs are done.
    std::map<std::string, std::map<std::string, Kept>> pictures;
    bool keepThumbnails = false;
    std::map<std::string, Canvas::Pixels> thumbnails;
};

}  // namespace Artgen
