/*
 * Builds one nail picture from a marble pattern's rim layers and shares it through the texture
 * cache. Compose runs in the asking frame: it looks for the finished picture under a key of
 * pattern and colours and, on a miss, reads only the layers' file heads, caches a pending texture
 * and queues a job. That job runs LayAll on a picture worker, which decodes the layers in rim
 * order and merges each with LayOver. LayAll and LayOver work only on their arguments, so the
 * worker shares no state with Compose.
 */
#include "core/game/MarbleNails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/data/MarbleDataSO.h"
#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PictureHeader.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace GamePlay {

namespace {

// Colours go in as 8-bit channels, so two that round to the same bytes share one picture. Pattern
// 3 with a single opaque red gives "marble nails 3 ff0000ff". The order of the colours counts, as
// each belongs to a rim.
std::string Key(int patternId, const std::vector<Engine::Color>& colors) {
    std::string key = "marble nails " + std::to_string(patternId);
    for (const Engine::Color& c : colors) {
        // A space, eight hex digits and the terminator need 10 bytes.
        char hex[12];
        const Engine::Rgba8 b = Engine::Rgba8::FromColor(c);
        std::snprintf(hex, sizeof hex, " %02x%02x%02x%02x", b.r, b.g, b.b, b.a);
        key += hex;
    }
    return key;
}

}  // namespace

// Source-over blending on four bytes per pixel with alpha last. Layers of another size leave
// `into` as it was, without a word, so LayAll checks the size beforehand to be able to report it.
void MarbleNails::LayOver(Engine::Image& into, const Engine::Image& layer, Engine::Color tint) {
    if (into.width() != layer.width() || into.height() != layer.height()) return;
    std::uint8_t* d = into.data();
    const std::uint8_t* s = layer.data();
    const float tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (std::size_t i = 0; i < into.sizeBytes(); i += 4) {
        const float sa = s[i + 3] / 255.0f * ta;
        // Besides saving work, this keeps the division below defined: with sa above 0, oa is above
        // 0 too.
        if (sa <= 0) continue;
        const float da = d[i + 3] / 255.0f;
        // The share of the lower pixel that still shows. Half-opaque 200 over opaque 100: sa 0.5,
        // keep 0.5, oa 1, result 150. Over a fully transparent pixel keep is 0 and the tinted
        // colour goes in unmixed.
        const float keep = da * (1 - sa);
        const float oa = sa + keep;
        const float channels[3] = {s[i] * tr, s[i + 1] * tg, s[i + 2] * tb};
        for (int k = 0; k < 3; ++k)
            d[i + k] = static_cast<std::uint8_t>(
                std::lround(std::clamp((channels[k] * sa + d[i + k] * keep) / oa, 0.0f, 255.0f)));
        d[i + 3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
}

std::optional<Engine::Image> MarbleNails::LayAll(const std::vector<Layer>& layers, int width, int height,
                                                  std::string& note) {
    Engine::Image composed;
    for (const Layer& layer : layers) {
        std::string error;
        std::optional<Engine::Image> picture = Engine::Image::Load(layer.file, error);
        // A wrong size is turned into a read failure, so both cases leave through the same branch
        // with their own error text.
        if (picture && (picture->width() != width || picture->height() != height)) {
            error = "'" + layer.file + "' is " + std::to_string(picture->width()) + "x" +
                    std::to_string(picture->height()) + ", the pattern's first layer " + std::to_string(width) + "x" +
                    std::to_string(height);
            picture.reset();
        }
        if (!picture) {
            note += (note.empty() ? "MarbleNails: " : "; ") + layer.what + ": " + error + "; the rim is left out";
            continue;
        }
        // The canvas is made by the first usable layer, so an empty one after the loop means that
        // no layer could be used.
        if (composed.empty()) composed = Engine::Image(width, height);
        LayOver(composed, *picture, layer.tint);
    }
    if (composed.empty()) return std::nullopt;
    return composed;
}

std::shared_ptr<Engine::Sprite> MarbleNails::Compose(int patternId, const MarbleDataSO& pattern,
                                                     const std::vector<Engine::Color>& colors) {
    Engine::TextureCache& cache = Engine::TextureCache::Get();
    const std::string key = Key(patternId, colors);
    std::shared_ptr<Engine::Texture> texture = cache.Find(key);
    if (texture && texture->failed()) {
        cache.Forget(key);  // none of its layers could be read last time: tried, and reported, again
        texture = nullptr;
    }
    if (!texture) {
        // Here only what a file's head tells (which layers there are, and their size); the layers are
        // decoded, tinted and laid over one another on a picture worker, so the frame that asks for
        // the pattern pays for none of it.
        std::vector<Layer> layers;
        // The first rim with a readable head sets the size of the whole picture; a later layer of
        // another size is dropped in LayAll, not here.
        std::optional<Engine::PictureHeader> size;
        for (std::size_t i = 0; i < pattern.rims.size(); ++i) {
            const std::string& path = pattern.rims[i].nailLayer;
            const std::string what = "pattern " + std::to_string(patternId) + " rim " + std::to_string(i + 1);
            const auto file = Engine::ResourceStore::Resolve(path, Engine::ResourceKind::Picture);
            std::optional<Engine::PictureHeader> header;
            if (file) {
                std::vector<std::uint8_t> head;
                if (Engine::FileRead::Head(file->string(), Engine::PictureHeader::HEAD_BYTES, head).Ok())
                    header = Engine::PictureHeader::Read(head);
            }
            if (!header) {
                Engine::Log::Warning("MarbleNails: " + what + ": no picture at '" + path + "'; the rim is left out");
                continue;
            }
            if (!size) size = header;
            // Colours are looked up by rim index, not by position in `layers`: if rim 2 has no
            // file, rim 3 still gets the third colour.
            layers.push_back({file->string(), what, i < colors.size() ? colors[i] : Engine::Color::White()});
        }
        // Nothing has been cached yet, so the next call looks for the files again. Past this point
        // `size` is set.
        if (layers.empty()) return nullptr;
        texture = Engine::Texture::Pending(size->width, size->height, key, "");
        // Cached before the job is queued, so a second call for the same key finds the pending
        // texture and starts no second job.
        cache.Insert(key, texture);
        // The job owns its layer list and sizes, since it can run after this call and its locals
        // are gone.
        Engine::PictureLoader::Get().Request(
            texture, [layers = std::move(layers), width = size->width, height = size->height](std::string& note) {
                return LayAll(layers, width, height, note);
            });
    }
    auto sprite = Engine::Sprite::Create(std::move(texture));
    sprite->SetName(key);
    return sprite;
}

}  // namespace GamePlay
