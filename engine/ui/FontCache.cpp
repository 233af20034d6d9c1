/*
 * Opens SDL_ttf fonts on demand and uses them to measure, wrap and render text. The calls that
 * need a font go through Open, which keeps one handle per path and pixel size until Clear closes
 * them. Wrap measures with TextWidth and returns lines in the form Render takes; Render joins them
 * with line breaks and copies the drawn surface into an Image. Without a usable font the
 * measurements are 0 and Render returns false.
 */
#include "engine/ui/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "engine/base/Log.h"

namespace Engine {

struct FontCache::Impl {
    // Owns the open handles. The size is part of the key because each handle is opened at one
    // size.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Failures already logged. Failed opens are not cached, so without this a missing font would
    // log on every call.
    std::set<std::string> reported;
};

FontCache& FontCache::Get() { return SubsystemSlot<FontCache>::Get(); }

SubsystemEntry FontCache::Subsystem() { return SubsystemSlot<FontCache>::Entry("fonts"); }

FontCache::Impl& FontCache::impl() {
    if (!state) state = std::make_unique<Impl>();
    return *state;
}

FontCache::~FontCache() { Clear(); }

namespace {
TTF_Font* Open(FontCache::Impl& s, const std::string& path, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    // The first font request starts SDL_ttf; a failed start is tried again on the next request.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (s.reported.insert("").second) Log::Error(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (s.reported.insert(path).second)
            Log::Error("Text: cannot open font '" + path +
                       "': " + (path.empty() ? "no font file set" : TTF_GetError()));
        return nullptr;
    }
    s.fonts[key] = font;
    return font;
}
}  // namespace

bool FontCache::Available(const std::string& path, int pixelSize) { return Open(impl(), path, pixelSize) != nullptr; }

int FontCache::LineSkip(const std::string& path, int pixelSize) {
    TTF_Font* font = Open(impl(), path, pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

int FontCache::TextWidth(const std::string& path, int pixelSize, const std::string& text) {
    TTF_Font* font = Open(impl(), path, pixelSize);
    int w = 0, h = 0;
    // A failure also measures 0, so Wrap takes the paragraph as fitting and leaves it whole.
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> FontCache::Wrap(const std::string& path, int pixelSize, const std::string& text,
                                         int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so empty text gives one empty line and "a\n"
    // gives "a" and an empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        if (maxWidth <= 0 || TextWidth(path, pixelSize, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy: as many words as fit; a single word wider than the line stands alone.
            std::string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t j = paragraph.find(' ', i);
                if (j == std::string::npos) j = paragraph.size();
                const std::string word = paragraph.substr(i, j - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // With a limit of 100, words 40 wide and spaces 10 wide, two words measure 90 and
                // stay together; a third would make 140 and starts the next line. The first word
                // is taken without this test, so the loop never pushes an empty line ahead of a
                // long word.
                if (!line.empty() && TextWidth(path, pixelSize, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                // Steps over the space, which is put back only when the next word joins the same
                // line.
                i = j + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

bool FontCache::Render(const std::string& path, int pixelSize, const std::vector<std::string>& lines, Align align,
                       Image& out) {
    TTF_Font* font = Open(impl(), path, pixelSize);
    if (!font) return false;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    bool blank = true;
    for (char c : joined)
        if (c != ' ' && c != '\n') blank = false;
    // Text of nothing but spaces and line breaks returns false without logging, and `out` is left
    // as it was.
    if (blank) return false;
    // The alignment is stored on the cached font, which other texts share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: break at the line breaks we placed, nowhere else.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        Log::Error(std::string("Text: rendering failed: ") + TTF_GetError());
        return false;
    }
    // RGBA32 fixes the order of the bytes in memory to red, green, blue, alpha on every platform,
    // four bytes per pixel as the copy below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface may pad its rows: a width of 5 needs 20 bytes, but the
    // pitch can be larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void FontCache::Clear() {
    if (!state) return;
    // Handles are closed before the map forgets them. The reported failures stay, so a font that
    // is still missing is not logged again.
    for (auto& [key, font] : state->fonts) TTF_CloseFont(font);
    state->fonts.clear();
}

}  // namespace Engine
