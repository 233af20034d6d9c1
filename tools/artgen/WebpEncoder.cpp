#include "tools/artgen/WebpEncoder.h"

#include <webp/encode.h>

namespace Artgen {

std::vector<std::uint8_t> EncodeLosslessWebp(const RgbaPicture& p, int effort) {
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != static_cast<std::size_t>(p.width) * p.height * 4) return {};
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort)) return {};
    // Without `exact` the encoder may rewrite the colour of clear pixels to whatever packs best; the
    // renderer filters across edges, so that colour must stay what was drawn.
    config.exact = 1;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return {};
    picture.use_argb = 1;
    picture.width = p.width;
    picture.height = p.height;
    std::vector<std::uint8_t> out;
    if (WebPPictureImportRGBA(&picture, p.rgba.data(), p.width * 4)) {
        WebPMemoryWriter writer;
        WebPMemoryWriterInit(&writer);
        picture.writer = WebPMemoryWrite;
        picture.custom_ptr = &writer;
        if (WebPEncode(&config, &picture)) out.assign(writer.mem, writer.mem + writer.size);
        WebPMemoryWriterClear(&writer);
    }
    WebPPictureFree(&picture);
    return out;
}

}  // namespace Artgen
