#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Texture;

// A label drawn with SDL2_ttf. The font file is content: each text names one, or uses the default the
// application sets at start-up. The text is laid out inside the rectangle (wrapped at its width unless
// wrapping is off) and placed by the alignment; with best fit the size shrinks, down to bestFitMinSize,
// until the text fits the rectangle.
//
// The rendered picture is cached and made again only when what it shows changes (text, font, size,
// wrap width, alignment, or the canvas's pixel density). The colour is a tint applied when drawing, so
// colour and fade tweens cost nothing extra.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text();
    ~Text() override;

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    int fontSize() const { return size; }
    void SetFontSize(int value) { size = value > 0 ? value : 1; }
    // Font file path; empty uses the default font.
    const std::string& font() const { return fontPath; }
    void SetFont(std::string path) { fontPath = std::move(path); }
    Anchor alignment() const { return anchor; }
    void SetAlignment(Anchor value) { anchor = value; }
    bool wrap() const { return wrapLines; }
    void SetWrap(bool value) { wrapLines = value; }
    bool bestFit() const { return fit; }
    void SetBestFit(bool enabled, int minSize = 10, int maxSize = 0);

    static void SetDefaultFontPath(std::string path);
    static const std::string& defaultFontPath();
    // Closes the open font files (shutdown); they reopen on the next draw.
    static void ReleaseFonts();

    // The size the text needs at its font size, in interface units (a label sized to its content).
    Vec2 preferredSize() const;
    // The font size actually used at the last draw (best fit may pick a smaller one).
    int resolvedFontSize() const { return usedSize; }
    // How many times the picture has been rendered (the cache's effect is observable in tests).
    int renderCount() const { return renders; }

    void Draw(const GraphicDrawContext& context) override;

private:
    const std::string& ResolvedFont() const;
    float PixelDensity() const;
    bool Refresh(float density, const Rect& r);

    std::string content;
    std::string fontPath;
    int size = 40;
    Anchor anchor = Anchor::UpperLeft;
    bool wrapLines = true;
    bool fit = false;
    int fitMin = 10;
    int fitMax = 0;

    // The cached picture and what it was made from.
    std::shared_ptr<Texture> texture;
    std::string cachedText;
    std::string cachedFont;
    int cachedPixelSize = 0;
    int cachedWrap = -1;
    int cachedHeight = -1;
    int cachedAlign = -1;
    float cachedDensity = 0;
    bool cacheValid = false;
    Vec2 pictureUnits;
    int usedSize = 0;
    int renders = 0;
};

}  // namespace Engine
