#include "core/game/MarbleNails.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/data/MarbleDataSO.h"
#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace GamePlay {

namespace {

std::string Key(int patternId, const std::vector<Engine::Color>& colors) {
    std::string key = "marble nails " + std::to_string(patternId);
    for (const Engine::Color& c : colors) {
        char hex[12];
        const Engine::Rgba8 b = Engine::Rgba8::FromColor(c);
        std::snprintf(hex, sizeof hex, " %02x%02x%02x%02x", b.r, b.g, b.b, b.a);
        key += hex;
    }
    return key;
}

}  // namespace

void MarbleNails::LayOver(Engine::Image& into, const Engine::Image& layer, Engine::Color tint) {
    if (into.width() != layer.width() || into.height() != layer.height()) return;
    std::uint8_t* d = into.data();
    const std::uint8_t* s = layer.data();
    const float tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (std::size_t i = 0; i < into.sizeBytes(); i += 4) {
        const float sa = s[i + 3] / 255.0f * ta;
        if (sa <= 0) continue;
        const float da = d[i + 3] / 255.0f;
        const float keep = da * (1 - sa);
        const float oa = sa + keep;
        const float channels[3] = {s[i] * tr, s[i + 1] * tg, s[i + 2] * tb};
        for (int k = 0; k < 3; ++k)
            d[i + k] = static_cast<std::uint8_t>(
                std::lround(std::clamp((channels[k] * sa + d[i + k] * keep) / oa, 0.0f, 255.0f)));
        d[i + 3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
}

std::shared_ptr<Engine::Sprite> MarbleNails::Compose(int patternId, const MarbleDataSO& pattern,
                                                     const std::vector<Engine::Color>& colors) {
    Engine::TextureCache& cache = Engine::TextureCache::Get();
    const std::string key = Key(patternId, colors);
    std::shared_ptr<Engine::Texture> texture = cache.Find(key);
    if (!texture) {
        Engine::Image composed;
        for (std::size_t i = 0; i < pattern.rims.size(); ++i) {
            const std::string& path = pattern.rims[i].nailLayer;
            const auto file = Engine::ResourceStore::Resolve(path, Engine::ResourceKind::Picture);
            std::optional<Engine::Image> layer = file ? Engine::Image::LoadPng(file->string()) : std::nullopt;
            if (!layer) {
                Engine::Log::Warning("MarbleNails: pattern " + std::to_string(patternId) + " rim " +
                                     std::to_string(i + 1) + ": no picture at '" + path + "'; the rim is left out");
                continue;
            }
            if (composed.empty()) composed = Engine::Image(layer->width(), layer->height());
            LayOver(composed, *layer, i < colors.size() ? colors[i] : Engine::Color::White());
        }
        if (composed.empty()) return nullptr;
        texture = Engine::Texture::FromImage(composed, key);
        if (!texture) return nullptr;
        cache.Insert(key, texture);
    }
    auto sprite = Engine::Sprite::Create(std::move(texture));
    sprite->SetName(key);
    return sprite;
}

}  // namespace GamePlay
