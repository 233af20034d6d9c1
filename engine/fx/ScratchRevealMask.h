#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/fx/SpritePixels.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {

class SpriteRenderer;
class PictureCoverage;
class Texture;

// Erase rubs the surface away under the brush; Restore paints it back.
enum class ScratchMode { Erase = 0, Restore = 1 };

// A surface that the pointer rubs away to reveal what lies below it (a scratch card).
//
// The mask draws through a sprite renderer (`surfaceRenderer`, by default the one on its own object):
// it keeps the surface picture and an alpha mask on the CPU and shows their product in a texture of
// its own, uploading only the rectangle a brush stroke touched. Renderers under the surface show
// through wherever it is erased.
//
// The surface picture is taken when the mask becomes active (or at once when it already is): the one
// given by SetSurfaceSprite, else the renderer's own sprite. Taking a surface starts it whole.
// A picture read from a file is decoded again off the main thread while the picture loader has
// workers (a read back from the renderer, and the upload of a whole texture, cost a frame 15 ms when
// a customer's station came up): until its pixels are in, the renderer shows the picture itself,
// which is what a whole surface shows, and its texture goes up in bands over the next frames. Any
// stroke, fill or clear meanwhile first takes in the rest at once, so what it does is the same.
//
// Progress is the erased fraction of the surface's visible pixels (alpha at least one half), 0..1;
// a pixel counts as erased once its mask is below one half. It is readable at any time and reported to
// the listeners whenever a frame's strokes changed it.
class ScratchRevealMask : public Behaviour {
public:
    ScratchRevealMask();
    ~ScratchRevealMask() override;
    SpriteRenderer* surfaceRenderer() const;
    void SetSurfaceRenderer(SpriteRenderer* renderer);
    void SetSurfaceSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& surfaceSprite() const { return source; }

    bool scratchEnabled() const { return scratching; }
    void SetScratchEnabled(bool value);

    ScratchMode scratchMode() const { return mode; }
    void SetScratchMode(ScratchMode value) { mode = value; }
    // The mode by its number (a settings menu's index); unknown numbers keep the current mode.
    void SetScratchMode(int value);

    // The brush's picture (its alpha is the strength) and its scale: one brush pixel covers
    // brushScale surface pixels. Without a brush sprite, a hard disc 64 pixels across.
    void SetBrushSprite(std::shared_ptr<Sprite> sprite);
    Vec2 brushScale() const { return brushScaleFactor; }
    void SetBrushScale(Vec2 value);

    float progress() const;
    using ProgressListener = std::function<void(float progress)>;
    // Returns an id for RemoveProgressListener.
    int AddProgressListener(ProgressListener listener);
    void RemoveProgressListener(int id);

    // Finishes the surface at once: all of it erased, progress 1.
    void FillInstantly();
    // Brings the whole surface back: progress 0.
    void ClearInstantly();

    // One brush stroke from a to b in surface texture pixels (top-left origin of the sprite's
    // rectangle); a == b stamps once. What the pointer does each frame, for scripted strokes too.
    void ScratchSegment(Vec2 a, Vec2 b);

    // The pixels currently shown (surface times mask), for tests and captures.
    const Image& shownPixels() const { return shown; }
    bool hasSurface() const { return !surface.empty(); }
    // A surface whose pixels are still being decoded, or whose texture is still going up.
    bool surfaceArriving() const { return work != nullptr || arriving != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct SurfaceWork;

    void TakeSurface();
    void TakeSurfaceNow(const std::shared_ptr<Sprite>& picture);
    bool TakeWork(bool wait);
    void UploadBand(bool all);
    void Settle();
    void ApplyBrushAt(Vec2 centre, SpritePixels::PixelBox& dirty);
    void Compose(const SpritePixels::PixelBox& box);
    void Upload(const SpritePixels::PixelBox& box);
    void SetAllMask(std::uint8_t value);
    void ReportProgress();
    void LoadBrush();

    Ref<SpriteRenderer> rendererRef;
    std::shared_ptr<Sprite> source;       // the surface as authored
    std::shared_ptr<Sprite> shownSprite;  // what the renderer draws: our texture
    Image surface;
    Image shown;
    std::vector<std::uint8_t> mask;     // 255 whole, 0 erased
    std::vector<std::uint8_t> counted;  // 1 where the surface pixel counts towards progress
    int countedTotal = 0;
    int erasedCount = 0;
    float lastReported = -1;

    // Brush alpha, brushWidth x brushHeight, top row first.
    std::vector<std::uint8_t> brush;
    std::vector<int> columns;  // scratch space of ApplyBrushAt
    int brushWidth = 0;
    int brushHeight = 0;
    std::shared_ptr<Sprite> brushSprite;
    Vec2 brushScaleFactor{1, 1};

    bool scratching = false;
    ScratchMode mode = ScratchMode::Erase;
    std::optional<Vec2> lastPoint;

    struct Listener {
        int id;
        ProgressListener call;
    };
    std::vector<Listener> listeners;
    int nextListener = 1;

    std::unique_ptr<SurfaceWork> work;     // the surface's pixels being decoded off the main thread
    std::shared_ptr<Texture> arriving;     // our texture while its rows go up
    std::shared_ptr<PictureCoverage> arrivingCoverage;
    bool arrivingOpaque = false;
    int rowsUp = 0;
    std::weak_ptr<Sprite> undecodable;  // its file failed off the main thread: read back instead
};

}  // namespace Engine
