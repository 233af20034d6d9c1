/*
 * Lets the pointer rub a sprite's picture away or bring it back, and tells listeners what share is
 * gone. The untouched pixels stay in surface, mask holds one byte per pixel (255 whole, 0 gone),
 * and shown is the surface with its alpha scaled by the mask, which is what the texture displays.
 * A surface arrives either decoded on its own thread and uploaded in bands over several frames, or
 * read and uploaded in one go by TakeSurfaceNow. Update moves the arrival along and turns pointer
 * movement into segments. A segment stamps the brush into the mask, then composes, uploads and
 * reports once for the touched rectangle.
 */
#include "engine/fx/ScratchRevealMask.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/gfx/PictureCoverage.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

namespace Engine {

namespace {

constexpr int DEFAULT_BRUSH_SIZE = 64;
// One threshold for two tests: a surface pixel counts from alpha 128 up, and a counted pixel is
// erased once its mask falls to 127 or lower.
constexpr std::uint8_t HALF = 128;

// Which surface pixels count towards progress: those at least half opaque.
int CountVisible(const Image& surface, std::vector<std::uint8_t>& counted) {
    const std::size_t count = static_cast<std::size_t>(surface.width()) * surface.height();
    // The flags are kept so that stamping can adjust the erased count without looking at the
    // surface's alpha again.
    counted.assign(count, 0);
    int total = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (surface.data()[i * 4 + 3] >= HALF) {
            counted[i] = 1;
            ++total;
        }
    return total;
}

}  // namespace

// A surface decoded off the main thread: everything a whole surface starts with, made there.
struct ScratchRevealMask::SurfaceWork {
    // The request is filled in before the thread starts and not changed afterwards, so Run reads
    // it without the lock.
    std::string file;
    int x = 0, y = 0, width = 0, height = 0;  // the sprite's rectangle of the file's picture

    // Guards done and error. The results below are written by Run before it raises done, and the
    // component reads them after seeing done and joining the thread.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string error;
    Image surface, shown, kept;  // kept: the texture's own copy, for a rebuild after a lost device
    std::vector<std::uint8_t> mask, counted;
    int countedTotal = 0;
    // Stricter than counted: every alpha is exactly 255, not merely at least half.
    bool opaque = false;
    std::shared_ptr<PictureCoverage> coverage;

    std::thread thread;  // joined before anything above goes

    // Dropping a job that is still decoding blocks here until Run ends. Run writes into these
    // members, and destroying a joinable std::thread would terminate the program.
    ~SurfaceWork() {
        if (thread.joinable()) thread.join();
    }

    // Runs on the job's thread. A failed decode also raises done, with an empty surface as its
    // sign, so a waiting caller wakes either way.
    void Run() {
        std::string why;
        std::optional<Image> picture = Image::Load(file, why);
        // A sprite covering the whole picture needs no crop. A 64 x 64 rectangle at x = 10 is
        // cropped from a 128 x 64 picture, but refused in a 64 x 64 one because 10 + 64 exceeds
        // the width.
        if (picture && (picture->width() != width || picture->height() != height || x != 0 || y != 0)) {
            if (x < 0 || y < 0 || x + width > picture->width() || y + height > picture->height()) {
                why = "its rectangle lies outside the picture in '" + file + "'";
                picture.reset();
            } else {
                picture = picture->Cropped(x, y, width, height);
            }
        }
        if (picture) {
            countedTotal = CountVisible(*picture, counted);
            mask.assign(counted.size(), 255);
            // The flags rule out a picture with clear areas first; only if all pixels passed are
            // the alpha bytes themselves compared, since an alpha of 200 counts as visible yet is
            // not opaque.
            opaque = std::all_of(counted.begin(), counted.end(), [](std::uint8_t c) { return c != 0; });
            if (opaque)
                for (std::size_t i = 3; i < picture->sizeBytes() && opaque; i += 4) opaque = picture->data()[i] == 255;
            coverage = std::make_shared<PictureCoverage>(*picture);
            shown = *picture;
            kept = *picture;
            // Moved last, because the copies and the coverage above are made from the same
            // picture.
            surface = std::move(*picture);
        }
        PictureLoader::EndDecodingThread();
        // Raising done under the lock keeps a waiter from testing it, missing the notification and
        // then sleeping for good.
        std::lock_guard lock(mutex);
        error = std::move(why);
        done = true;
        finished.notify_all();
    }
};

// Defined here, where SurfaceWork is a complete type, as the unique_ptr holding it needs that to
// delete it.
ScratchRevealMask::ScratchRevealMask() = default;
ScratchRevealMask::~ScratchRevealMask() = default;

void ScratchRevealMask::Awake() {
    // A renderer assigned before Awake is kept.
    if (!rendererRef) rendererRef = GetComponent<SpriteRenderer>();
}

void ScratchRevealMask::OnEnable() {
    // A surface already held or on its way is kept, so switching the component off and on does not
    // undo the scratches.
    if (surface.empty() && !surfaceArriving()) TakeSurface();
}

void ScratchRevealMask::OnDisable() { lastPoint.reset(); }

SpriteRenderer* ScratchRevealMask::surfaceRenderer() const { return rendererRef.Get(); }

void ScratchRevealMask::SetSurfaceRenderer(SpriteRenderer* renderer) {
    rendererRef = renderer;
    // An empty surface is the sign that one must be taken: right below when active, otherwise by
    // the next OnEnable.
    surface = Image();
    work.reset();
    arriving.reset();
    if (isActiveAndEnabled()) TakeSurface();
}

void ScratchRevealMask::SetSurfaceSprite(std::shared_ptr<Sprite> sprite) {
    source = std::move(sprite);
    surface = Image();
    // Waits for a decode still running, as the job joins its thread on destruction.
    work.reset();
    arriving.reset();
    if (isActiveAndEnabled()) TakeSurface();
}

void ScratchRevealMask::SetScratchEnabled(bool value) {
    scratching = value;
    // The next press or movement then starts a new stroke instead of joining up with the old one.
    lastPoint.reset();
}

void ScratchRevealMask::SetScratchMode(int value) {
    // Any other number leaves the mode as it was.
    if (value == static_cast<int>(ScratchMode::Erase) || value == static_cast<int>(ScratchMode::Restore))
        mode = static_cast<ScratchMode>(value);
}

void ScratchRevealMask::SetBrushSprite(std::shared_ptr<Sprite> sprite) {
    brushSprite = std::move(sprite);
    // An empty brush makes LoadBrush build it anew at the next stroke.
    brush.clear();
}

void ScratchRevealMask::SetBrushScale(Vec2 value) {
    // ApplyBrushAt divides by the scale, so zero and negative values are raised to 0.01.
    brushScaleFactor = {std::max(0.01f, value.x), std::max(0.01f, value.y)};
}

void ScratchRevealMask::LoadBrush() {
    if (!brush.empty()) return;
    if (brushSprite) {
        if (auto pixels = SpritePixels::Read(*brushSprite)) {
            brushWidth = pixels->width();
            brushHeight = pixels->height();
            brush.resize(static_cast<std::size_t>(brushWidth) * brushHeight);
            // Just the alpha is used, as the strength of the brush at that pixel; its colours play
            // no part.
            for (int y = 0; y < brushHeight; ++y)
                for (int x = 0; x < brushWidth; ++x) brush[y * brushWidth + x] = pixels->GetPixel(x, y).a;
            return;
        }
        Log::Error("ScratchRevealMask '" + gameObject()->name() + "': cannot read brush sprite '" +
                   brushSprite->name() + "'; using the round brush");
        brushSprite.reset();
    }
    brushWidth = brushHeight = DEFAULT_BRUSH_SIZE;
    brush.assign(static_cast<std::size_t>(brushWidth) * brushHeight, 0);
    // Distances are taken from pixel centres: the corner pixel is about 44.5 from the middle,
    // beyond the radius of 32, and stays 0, while the middle of the left edge is about 31.5 away
    // and becomes 255.
    const float r = DEFAULT_BRUSH_SIZE * 0.5f;
    for (int y = 0; y < brushHeight; ++y)
        for (int x = 0; x < brushWidth; ++x)
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) <= r) brush[y * brushWidth + x] = 255;
}

// Chooses the picture and the way to get its pixels. A picture set as source goes before the one
// on the renderer.
void ScratchRevealMask::TakeSurface() {
    SpriteRenderer* renderer = surfaceRenderer();
    std::shared_ptr<Sprite> picture = source;
    // The renderer may be showing our own scratched sprite, which must not be taken for a fresh
    // picture.
    if (!picture && renderer && renderer->sprite() != shownSprite) picture = renderer->sprite();
    if (!picture) return;
    work.reset();
    arriving.reset();
    const std::shared_ptr<Texture>& texture = picture->texture();
    const Rect r = picture->rect();
    // The thread needs a source path to decode from and a rectangle of at least one pixel. Without
    // these, without loader workers, or for a picture whose decode has already failed, the pixels
    // are read at once.
    if (!texture || texture->sourcePath().empty() || PictureLoader::Get().workers() == 0 || r.width < 1 ||
        r.height < 1 || undecodable.lock() == picture) {
        TakeSurfaceNow(picture);
        return;
    }
    source = picture;
    // While this is empty Update ignores strokes, so nothing can be scratched before the pixels
    // are there.
    surface = Image();
    mask.clear();
    counted.clear();
    countedTotal = erasedCount = 0;
    lastReported = 0;
    // Whole, the surface looks just like its picture: that is what shows until ours is up.
    if (renderer && renderer->sprite() != picture) renderer->SetSprite(picture);
    work = std::make_unique<SurfaceWork>();
    work->file = texture->sourcePath();
    work->x = static_cast<int>(r.x);
    work->y = static_cast<int>(r.y);
    work->width = static_cast<int>(r.width);
    work->height = static_cast<int>(r.height);
    // The thread is given the job's own address, which stays the same when TakeWork moves the
    // unique_ptr.
    SurfaceWork* job = work.get();
    job->thread = std::thread([job] { job->Run(); });
}

// Takes over a finished decode. Returns false only when the thread is still busy and the caller
// did not want to wait; true otherwise, even if the decode failed.
bool ScratchRevealMask::TakeWork(bool wait) {
    if (!work) return true;
    {
        // The lock lives inside the job, so this scope must end before the job is moved out and
        // destroyed.
        std::unique_lock lock(work->mutex);
        if (!work->done && !wait) return false;
        work->finished.wait(lock, [this] { return work->done; });
    }
    std::unique_ptr<SurfaceWork> done = std::move(work);
    done->thread.join();
    if (done->surface.empty()) {
        // The renderer may still read it (a picture made after it was loaded): the slow way, as it was.
        Log::Warning("ScratchRevealMask '" + gameObject()->name() + "': " + done->error +
                     "; reading the surface back instead");
        // Remembered so that TakeSurface does not send the same picture to a thread again.
        undecodable = source;
        if (source) TakeSurfaceNow(source);
        return true;
    }
    surface = std::move(done->surface);
    shown = std::move(done->shown);
    mask = std::move(done->mask);
    counted = std::move(done->counted);
    countedTotal = done->countedTotal;
    // The new mask is 255 throughout, so nothing is erased yet; the listeners are not called for
    // this reset.
    erasedCount = 0;
    lastReported = 0;
    // The texture starts without its rows, which UploadBand fills in. The renderer keeps its
    // present sprite until the last one is up.
    arriving = Texture::Pending(surface.width(), surface.height(), "scratch surface " + gameObject()->name(), "");
    arriving->KeepPixels(std::move(done->kept));
    arrivingCoverage = std::move(done->coverage);
    arrivingOpaque = done->opaque;
    rowsUp = 0;
    return true;
}

// Uploads the next rows of the arriving texture, or all that remain, and puts it on the renderer
// once complete.
void ScratchRevealMask::UploadBand(bool all) {
    if (!arriving) return;
    const int height = arriving->height();
    const std::size_t rowBytes = static_cast<std::size_t>(arriving->width()) * 4;
    // The picture loader's share of a frame, so a surface costs a frame no more than a picture does.
    const int rows = all ? height - rowsUp
                         : std::max(1, static_cast<int>(PictureLoader::DEFAULT_UPLOAD_BUDGET / rowBytes));
    const int end = std::min(height, rowsUp + rows);
    if (!arriving->ArriveRows(shown, rowsUp, end, arrivingOpaque, arrivingCoverage)) {
        Log::Error("ScratchRevealMask '" + gameObject()->name() + "': cannot make the surface texture");
        arriving.reset();
        arrivingCoverage.reset();
        return;
    }
    rowsUp = end;
    if (rowsUp < height) return;
    std::shared_ptr<Texture> texture = std::move(arriving);
    arriving.reset();
    arrivingCoverage.reset();
    const std::shared_ptr<Sprite>& picture = source;
    // The new texture holds just the sprite's rectangle, so its own rectangle starts at 0, 0.
    // Pivot, scale and border come from the source picture, so the swap does not shift or resize
    // what is seen.
    shownSprite = Sprite::Create(texture, {0, 0, static_cast<float>(shown.width()), static_cast<float>(shown.height())},
                                 picture->pivot(), picture->pixelsPerUnit(), picture->border());
    shownSprite->SetName(picture->name());
    if (SpriteRenderer* renderer = surfaceRenderer()) renderer->SetSprite(shownSprite);
}

// Finishes a pending arrival within this call, blocking for the decode if need be. Whatever
// changes the mask calls this first: rows already sent would not show the change, and there is no
// mask to change before the decode is in. The order matters, as TakeWork creates the texture that
// UploadBand fills.
void ScratchRevealMask::Settle() {
    TakeWork(true);
    UploadBand(true);
}

// Reads the pixels and makes the texture on the calling thread, in one step. If the pixels cannot
// be read, the surface and source held so far are left alone.
void ScratchRevealMask::TakeSurfaceNow(const std::shared_ptr<Sprite>& picture) {
    SpriteRenderer* renderer = surfaceRenderer();
    auto pixels = SpritePixels::Read(*picture);
    if (!pixels) {
        Log::Error("ScratchRevealMask '" + gameObject()->name() + "': cannot read the pixels of surface sprite '" +
                   picture->name() + "'");
        return;
    }
    source = picture;
    surface = std::move(*pixels);
    shown = surface;
    const std::size_t count = static_cast<std::size_t>(surface.width()) * surface.height();
    mask.assign(count, 255);
    countedTotal = CountVisible(surface, counted);
    erasedCount = 0;
    lastReported = 0;
    auto texture = Texture::FromImage(shown, "scratch surface " + gameObject()->name());
    if (!texture) {
        Log::Error("ScratchRevealMask '" + gameObject()->name() + "': cannot make the surface texture");
        return;
    }
    shownSprite = Sprite::Create(texture, {0, 0, static_cast<float>(shown.width()), static_cast<float>(shown.height())},
                                 picture->pivot(), picture->pixelsPerUnit(), picture->border());
    shownSprite->SetName(picture->name());
    if (renderer) renderer->SetSprite(shownSprite);
}

float ScratchRevealMask::progress() const {
    // With 250 of 1000 counted pixels erased this gives 0.25; a surface without any counted pixel
    // stays at 0 instead of dividing by zero.
    return countedTotal > 0 ? static_cast<float>(erasedCount) / static_cast<float>(countedTotal) : 0.0f;
}

int ScratchRevealMask::AddProgressListener(ProgressListener listener) {
    listeners.push_back({nextListener, std::move(listener)});
    // Numbers go up and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    return nextListener++;
}

void ScratchRevealMask::RemoveProgressListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void ScratchRevealMask::ReportProgress() {
    const float value = progress();
    // Equal counts give exactly the same quotient, so strokes that change no counted pixel stay
    // silent.
    if (value == lastReported) return;
    lastReported = value;
    const auto calls = listeners;  // a listener may unsubscribe while we call
    for (const Listener& l : calls)
        if (l.call) l.call(value);
}

void ScratchRevealMask::SetAllMask(std::uint8_t value) {
    Settle();
    if (surface.empty()) return;
    std::fill(mask.begin(), mask.end(), value);
    // Every pixel gets the same value, so the count is known without a scan.
    erasedCount = value < HALF ? countedTotal : 0;
    const SpritePixels::PixelBox all{0, 0, surface.width() - 1, surface.height() - 1};
    Compose(all);
    Upload(all);
    ReportProgress();
}

void ScratchRevealMask::FillInstantly() { SetAllMask(0); }
void ScratchRevealMask::ClearInstantly() { SetAllMask(255); }

// Stamps the brush along a line from a to b, in texture pixels. The stamps only gather a dirty
// rectangle; composing, uploading and reporting follow once for all of them.
void ScratchRevealMask::ScratchSegment(Vec2 a, Vec2 b) {
    Settle();
    if (surface.empty()) return;
    LoadBrush();
    // The shorter side sets the distance, so a long thin brush leaves no gaps when dragged across
    // its narrow direction.
    const float footprint = std::min(brushWidth * brushScaleFactor.x, brushHeight * brushScaleFactor.y);
    // Stamps a quarter of the brush apart overlap enough that a fast stroke leaves no gaps.
    const float spacing = std::max(1.0f, footprint * 0.25f);
    const float length = Vec2::Distance(a, b);
    // A 64 pixel brush at scale 1 gives a spacing of 16, so a length of 100 takes 7 steps of about
    // 14.3 pixels.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    SpritePixels::PixelBox dirty;
    for (int i = 0; i <= steps; ++i) {
        // A soft brush would otherwise rub twice at each joint and leave darker or lighter dots
        // there. A pointer held still has length 0 and does stamp again.
        if (i == 0 && length > 0 && lastPoint && *lastPoint == a) continue;  // stamped by the previous segment
        ApplyBrushAt(Lerp(a, b, static_cast<float>(i) / steps), dirty);
        if (length == 0) break;
    }
    // Stays empty when all stamps fell outside the surface.
    if (dirty.empty()) return;
    Compose(dirty);
    Upload(dirty);
    ReportProgress();
}

void ScratchRevealMask::ApplyBrushAt(Vec2 centre, SpritePixels::PixelBox& dirty) {
    const float halfW = brushWidth * brushScaleFactor.x * 0.5f;
    const float halfH = brushHeight * brushScaleFactor.y * 0.5f;
    SpritePixels::PixelBox box;
    // Clipped to the surface, both ends inclusive, so the loops below need no bounds test of their
    // own for the mask.
    box.x0 = std::max(0, static_cast<int>(std::floor(centre.x - halfW)));
    box.y0 = std::max(0, static_cast<int>(std::floor(centre.y - halfH)));
    box.x1 = std::min(surface.width() - 1, static_cast<int>(std::ceil(centre.x + halfW)));
    box.y1 = std::min(surface.height() - 1, static_cast<int>(std::ceil(centre.y + halfH)));
    if (box.empty()) return;
    // Which brush column each surface column of the box reads, worked out once per stamp rather
    // than once per pixel: a fast stroke stamps a few dozen thousand pixels a frame.
    columns.resize(static_cast<std::size_t>(box.x1 - box.x0 + 1));
    for (int x = box.x0; x <= box.x1; ++x) {
        // Maps a pixel centre back into the brush. With a 64 wide brush at scale 2 centred on 100,
        // x = 36 reads column 0 and x = 163 column 63, while x = 164 gives 64 and is marked -1 as
        // outside.
        const int bx = static_cast<int>(std::floor((x + 0.5f - centre.x) / brushScaleFactor.x + brushWidth * 0.5f));
        columns[static_cast<std::size_t>(x - box.x0)] = bx >= 0 && bx < brushWidth ? bx : -1;
    }
    const bool erase = mode == ScratchMode::Erase;
    for (int y = box.y0; y <= box.y1; ++y) {
        const int by = static_cast<int>(std::floor((y + 0.5f - centre.y) / brushScaleFactor.y + brushHeight * 0.5f));
        if (by < 0 || by >= brushHeight) continue;
        const std::uint8_t* brushRow = brush.data() + static_cast<std::size_t>(by) * brushWidth;
        const std::size_t rowStart = static_cast<std::size_t>(y) * surface.width();
        for (int x = box.x0; x <= box.x1; ++x) {
            const int bx = columns[static_cast<std::size_t>(x - box.x0)];
            if (bx < 0) continue;
            const int strength = brushRow[bx];
            if (strength == 0) continue;
            const std::size_t i = rowStart + x;
            const int before = mask[i];
            // Nothing left to rub away (or to bring back): the common case under a stroke that
            // passes over pixels it has already cleared.
            if (erase ? before == 0 : before == 255) continue;
            // Strength takes away a share of what is left, or adds a share of what is missing.
            // From 255, a strength of 128 leaves 127. Rounding down makes each erasing stamp
            // remove at least 1, so repeated soft strokes do reach 0.
            const int after = erase ? before * (255 - strength) / 255 : before + (255 - before) * strength / 255;
            mask[i] = static_cast<std::uint8_t>(after);
            if (counted[i]) {
                // Only a crossing of the threshold changes the count, which keeps it equal to the
                // counted pixels with a mask below 128 without scanning the surface again.
                if (before >= HALF && after < HALF) ++erasedCount;
                if (before < HALF && after >= HALF) --erasedCount;
            }
        }
    }
    dirty.Include(box);
}

// Works from the untouched surface each time, so erasing and restoring in turn does not wear the
// picture down.
void ScratchRevealMask::Compose(const SpritePixels::PixelBox& box) {
    const int w = surface.width();
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const std::uint8_t* s = surface.data() + i * 4;
            std::uint8_t* d = shown.data() + i * 4;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // An alpha of 200 under a mask of 127 shows as 99.
            d[3] = static_cast<std::uint8_t>(s[3] * mask[i] / 255);
        }
}

void ScratchRevealMask::Upload(const SpritePixels::PixelBox& box) {
    if (!shownSprite || !shownSprite->texture() || box.empty()) return;
    // The box includes its last row and column, hence the + 1 in both sizes.
    shownSprite->texture()->UpdatePixels(shown, box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1);
}

void ScratchRevealMask::Update() {
    // A run that waits for decodes takes the pixels in the frame after it asked, every time.
    if (work) TakeWork(PictureLoader::Get().waitsForDecodes());
    if (!work && arriving) UploadBand(false);
    // Covers a renderer that had no sprite yet when the component was enabled.
    if (surface.empty() && !surfaceArriving() && (source || surfaceRenderer())) TakeSurface();
    SpriteRenderer* renderer = surfaceRenderer();
    const bool pressed = Input::GetMouseButton() || Input::GetMouseButtonDown();
    // A surface that is decoded but only partly uploaded passes this test; the segment then
    // settles the rest first.
    if (!scratching || surface.empty() || !renderer || !pressed) {
        lastPoint.reset();
        return;
    }
    const auto point = SpritePixels::ScreenToTexture(*renderer, Input::mousePosition());
    // Without a texture point the last one is kept, so the next point found during the same press
    // is joined to it by a straight segment.
    if (!point) return;
    // A fresh press starts from its own point and makes a single stamp, even if an earlier point
    // is still held.
    const Vec2 from = (Input::GetMouseButtonDown() || !lastPoint) ? *point : *lastPoint;
    ScratchSegment(from, *point);
    // Set after the segment, which compares its start with the previous value to skip the stamp
    // they share.
    lastPoint = *point;
}

}  // namespace Engine
