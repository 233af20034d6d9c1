#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/Image.h"

namespace Engine {

struct TextureHandle;  // the renderer's texture, private to engine/gfx
class PictureCoverage;

enum class FilterMode { Bilinear, Point };

// A picture on the GPU. Made from an Image (or blank, to be filled with UpdatePixels by the pixel
// facilities that keep their own CPU copy), or as the colour buffer of a RenderTarget.
// Needs Graphics to be open; a texture that outlives Graphics::Close becomes inert.
class Texture {
public:
    static std::shared_ptr<Texture> FromImage(const Image& image, std::string name = "");
    static std::shared_ptr<Texture> CreateBlank(int width, int height, std::string name = "");
    // A picture on its way from the file `sourceFile`: its size is known (from the file's header),
    // its pixels are decoded on a worker and handed over by the picture loader (Arrive). Until then
    // it draws nothing, holds nothing on the renderer and reads back as its finished picture (the
    // read waits for it).
    // Without a file it is a picture made on a worker, and keeps a copy of its pixels for a rebuild.
    static std::shared_ptr<Texture> Pending(int width, int height, std::string name, std::string sourceFile);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    const std::string& name() const { return textureName; }
    bool isRenderTarget() const { return renderTarget; }
    // Still waiting for its pixels (drawn as nothing), or never to have them (`failed`: its file
    // could not be decoded, which was logged).
    bool pending() const { return waiting; }
    bool failed() const { return broken; }
    // Bumped by every UpdatePixels: caches derived from the pixels compare it.
    std::uint32_t version() const { return pixelVersion; }

    // Replaces the whole picture; the image must have the texture's size.
    bool UpdatePixels(const Image& image);
    // Replaces the rectangle (x, y, w, h) (top-left origin) with the same rectangle of `image`,
    // which has the texture's size. The cheap path for brushes that touch a few pixels a frame.
    bool UpdatePixels(const Image& image, int x, int y, int w, int h);

    // Reads the texture back into an image (slow: a GPU round trip; captures and tests).
    bool ReadPixels(Image& out) const;

    // Every pixel fully opaque (a render target never counts as opaque: its pixels are not known).
    // An opaque picture hides what is under it, so it draws without blending and a fill it covers
    // is skipped.
    bool isOpaque() const { return opaque; }
    // Where the picture is transparent and where opaque, tile by tile (null for a render target,
    // whose pixels are not known): drawing leaves out what would change nothing or is hidden.
    std::shared_ptr<const PictureCoverage> coverage() const { return pictureCoverage; }

    // Textures alive on the renderer now, and their pixel bytes (4 per pixel).
    static int ResidentCount();
    static std::int64_t ResidentBytes();

    void SetFilterMode(FilterMode mode);
    FilterMode filterMode() const { return filter; }

    // Phones take the renderer's pictures away (a lost drawing device, lost render targets) when
    // an app comes back. A plain texture keeps what it needs to be rebuilt as it stood: a copy of
    // its pixels, or the file it was read from (KeepSourceFile, which drops the copy). A render
    // target is cleared, since everything drawn into one is drawn again in its own frame.
    // `deviceLost`: every texture is made again; else only the render targets.
    static void RestoreAll(bool deviceLost);
    // This texture's pixels are the picture in `path`: a rebuild reads the file again.
    void KeepSourceFile(std::string path);
    // The file this texture's picture was read from, or empty when its pixels came from elsewhere.
    const std::string& sourcePath() const { return sourceFile; }
    // A rebuild uploads `pixels` (moved in, the texture's size): for a texture filled in bands by
    // its owner, who made the copy away from the main thread.
    void KeepPixels(Image pixels);

    // For engine/gfx only.
    TextureHandle* handle() const { return nativeHandle.get(); }
    // The picture loader hands a pending texture its pixels, or gives up on it. Main thread. A large
    // picture may come in bands of rows over several frames (ArriveRows from firstRow to endRow); it
    // stays pending, and is not drawn, until the last row. `opaque` and `coverage` were found on the
    // worker while decoding (Arrive finds them here).
    bool Arrive(const Image& image, bool opaque);
    bool ArriveRows(const Image& image, int firstRow, int endRow, bool opaque,
                    std::shared_ptr<PictureCoverage> coverage);
    void GiveUp();

private:
    friend class RenderTarget;
    Texture() = default;
    static std::shared_ptr<Texture> Make(int width, int height, bool target, std::string name);
    bool CreateNative();

    std::unique_ptr<TextureHandle> nativeHandle;
    int w = 0;
    int h = 0;
    std::string textureName;
    bool renderTarget = false;
    bool opaque = false;
    bool waiting = false;
    bool broken = false;
    std::shared_ptr<PictureCoverage> pictureCoverage;
    std::uint32_t pixelVersion = 0;
    FilterMode filter = FilterMode::Bilinear;
    // What a rebuild uploads: the pixels as last updated, unless the picture is a file's.
    Image shadow;
    std::string sourceFile;
    bool ownerKeepsPixels = false;  // the shadow was handed over whole (KeepPixels)

    bool Restore(bool deviceLost);
};

}  // namespace Engine
