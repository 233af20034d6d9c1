#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Subsystem.h"
#include "engine/gfx/Image.h"

namespace Engine {

// SDL2_ttf behind a small interface (engine/ui only): fonts opened once per file and pixel size,
// text measured and laid out into lines, and lines rendered white on transparent (the tint is applied
// when drawing, so a colour change never re-renders).
class FontCache {
public:
    enum class Align { Left, Center, Right };

    static FontCache& Get();
    static SubsystemEntry Subsystem();

    // False (after one logged error per file) when the font cannot be opened.
    bool Available(const std::string& path, int pixelSize);
    int LineSkip(const std::string& path, int pixelSize);
    int TextWidth(const std::string& path, int pixelSize, const std::string& text);
    // Greedy word wrap at `maxWidth` pixels (<= 0: only at line breaks).
    std::vector<std::string> Wrap(const std::string& path, int pixelSize, const std::string& text, int maxWidth);
    // The lines rendered into one picture, each aligned within the widest.
    bool Render(const std::string& path, int pixelSize, const std::vector<std::string>& lines, Align align, Image& out);

    // Closes every font (shutdown and tests).
    void Clear();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    struct Impl;

private:
    friend class SubsystemSlot<FontCache>;
    FontCache() = default;
    ~FontCache();
    Impl& impl();
    std::unique_ptr<Impl> state;
};

}  // namespace Engine
