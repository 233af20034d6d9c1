#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Subsystem.h"

namespace Engine {

class Image;
class Texture;
class PictureDecoders;

// Decodes pictures off the main thread. A pending texture (Texture::Pending) is queued with its
// file; a small pool of workers reads and decodes it into pixels of their own, and Poll, once a
// frame on the main thread, hands the finished pictures to their textures in the order they were
// asked for, uploading no more than a budget of pixels a frame (the upload has to stay on the main
// thread, which owns the renderer). So a station or screen that names a dozen pictures costs its
// frame a few file headers instead of a dozen decodes.
//
// A picture whose texture has gone by the time its turn comes (its image was hidden or destroyed,
// or asked for another picture, and the cache let it go) is not decoded, or its pixels are
// dropped. One that cannot be read or decoded gives the decoder's own error line, naming the file,
// when its turn comes, and its texture stays empty.
//
// By default Poll first waits for every decode asked for before it, so a run on the virtual clock
// sees each picture arrive in the same frame every time; SetWaitForDecodes(false) lets a window
// go on drawing while a picture is decoded. With no workers (the default, and a module's own
// tests) Request decodes on the spot.
class PictureLoader {
public:
    // Half a full-screen picture (1080 x 1920) a frame: a whole one took 4-6 ms of the main thread to
    // upload on the software renderer, a half leaves the frame room for everything else.
    static constexpr std::size_t DEFAULT_UPLOAD_BUDGET = std::size_t{1080} * 1920 * 2;

    static PictureLoader& Get();
    static SubsystemEntry Subsystem();

    PictureLoader();
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Starts `count` decoding threads (0 stops them and decodes on the spot).
    void SetWorkers(int count);
    int workers() const;
    void SetWaitForDecodes(bool wait);
    bool waitsForDecodes() const;
    // Bytes of pixels uploaded in one Poll at most; the first picture of a Poll always goes.
    void SetUploadBudget(std::size_t bytes);

    // Decodes `file` into the pending `texture`; main thread.
    void Request(const std::shared_ptr<Texture>& texture, const std::string& file);
    // Makes the picture of the pending `texture` with `make` instead of decoding a file (a picture
    // composed of others), in its turn among the decodes, and hands it over as a decoded one. `make`
    // runs on a worker: it may read files, and touches nothing the main thread owns. It answers the
    // picture, of the texture's size, or nothing with `note` saying why; `note` beside a picture is
    // a warning, logged at the hand-over (a part it had to leave out).
    using Maker = std::function<std::optional<Image>(std::string& note)>;
    void Request(const std::shared_ptr<Texture>& texture, Maker make);
    // Main thread, once a frame (the frame loop's streamed-files step).
    void Poll();
    // Hands over this texture's picture now, waiting for its decode if a worker has it, or decoding
    // it here if none has started it (a pixel read, a mask made from the picture).
    void Finish(const Texture& texture);
    // Hands over every picture asked for, whatever the budget (a capture must show them all).
    void FinishAll();
    // Pictures asked for and not handed over yet.
    std::size_t Pending() const;
    // Joins the workers and forgets what was not handed over (the app's shutdown).
    void Stop();

    // What a thread of another module that decodes pictures (Image::Load) calls as it ends: the
    // decoders keep their error text per thread, and only threads of their own are tidied for them.
    static void EndDecodingThread();

private:
    std::unique_ptr<PictureDecoders> decoders;
};

}  // namespace Engine
