/*
 * Draws a label as one textured quad holding its rendered text. Draw asks PixelDensity how many
 * target pixels a canvas unit covers, and Refresh renders a new texture through FontCache when the
 * text, font, sizes, alignment or density differ from the cached ones. Layout and rendering work
 * in pixels; dividing by the density turns the picture back into units, which the anchor then
 * places in the rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Draw.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
std::string& DefaultFont() {
    static std::string path;
    return path;
}

// Values run row by row, three to a row: 5 is column 2 of row 1.
int Column(Text::Anchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(Text::Anchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

struct Layout {
    std::vector<std::string> lines;
    int width = 0;
    int height = 0;
};

// A wrapWidth of 0 is what the callers pass for text that should not wrap.
Layout LayOut(const std::string& font, int pixelSize, const std::string& text, int wrapWidth) {
    FontCache& fonts = FontCache::Get();
    Layout out;
    out.lines = fonts.Wrap(font, pixelSize, text, wrapWidth);
    for (const std::string& line : out.lines) out.width = std::max(out.width, fonts.TextWidth(font, pixelSize, line));
    out.height = static_cast<int>(out.lines.size()) * fonts.LineSkip(font, pixelSize);
    return out;
}
}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::SetDefaultFontPath(std::string path) { DefaultFont() = std::move(path); }
const std::string& Text::defaultFontPath() { return DefaultFont(); }
void Text::ReleaseFonts() { FontCache::Get().Clear(); }

void Text::SetBestFit(bool enabled, int minSize, int maxSize) {
    fit = enabled;
    fitMin = std::max(1, minSize);
    // Zero or less makes Refresh use the label's own size as the upper limit.
    fitMax = maxSize;
}

const std::string& Text::ResolvedFont() const { return fontPath.empty() ? DefaultFont() : fontPath; }

float Text::PixelDensity() const {
    const RectTransform* rt = rectTransform();
    const Canvas* c = rt ? rt->canvas() : nullptr;
    if (!c || !c->transform()) return 1.0f;
    // The canvas's own density, not the element's: a label zooming in with its popup keeps its picture.
    const Affine2D m = c->CanvasToScreen() * c->transform()->WorldMatrix();
    // The determinant is an area scale, so its root is a length scale: 2 by 2 gives 4 and a
    // density of 2. A mirrored canvas has a negative determinant, hence fabs.
    return std::clamp(std::sqrt(std::fabs(m.Determinant())), 0.01f, 16.0f);
}

Vec2 Text::preferredSize() const {
    const std::string& font = ResolvedFont();
    if (content.empty() || !FontCache::Get().Available(font, size)) return {};
    // Measured at density 1 and unwrapped, so pixels equal units; best fit plays no part.
    const Layout l = LayOut(font, size, content, 0);
    return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

bool Text::Refresh(float density, const Rect& r) {
    const std::string& font = ResolvedFont();
    const int wrapPx = wrapLines ? static_cast<int>(std::lround(r.width * density)) : 0;
    // The fixed -1 keeps a change of height from invalidating the picture when best fit is off.
    const int heightPx = fit ? static_cast<int>(std::lround(r.height * density)) : -1;
    const int align = Column(anchor);
    const int basePixels = std::max(1, static_cast<int>(std::lround(size * density)));
    if (cacheValid && cachedText == content && cachedFont == font && cachedWrap == wrapPx && cachedHeight == heightPx &&
        cachedAlign == align && cachedDensity == density && cachedPixelSize == basePixels && usedSize > 0)
        return texture != nullptr;

    // Stored before rendering is tried, so an unavailable font or a failed Render is remembered as
    // no picture and not tried again at each draw.
    cacheValid = true;
    cachedText = content;
    cachedFont = font;
    cachedWrap = wrapPx;
    cachedHeight = heightPx;
    cachedAlign = align;
    cachedDensity = density;
    cachedPixelSize = basePixels;
    texture.reset();
    usedSize = size;
    if (content.empty() || !FontCache::Get().Available(font, basePixels)) return false;

    int chosen = size;
    if (fit) {
        // The largest size whose layout fits the rectangle; bisection, as the fit shrinks with size.
        const int widthPx = static_cast<int>(std::lround(r.width * density));
        auto fits = [&](int s) {
            const Layout l = LayOut(font, std::max(1, static_cast<int>(std::lround(s * density))), content, wrapPx);
            return l.width <= widthPx && l.height <= heightPx;
        };
        int lo = std::min(fitMin, fitMax > 0 ? fitMax : size), hi = fitMax > 0 ? fitMax : size;
        // The smallest size stands if none fits. With limits 10 and 40, and 30 the largest that
        // fits, mid runs 25, 33, 29, 31, 30.
        chosen = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                chosen = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    usedSize = chosen;
    const int pixels = std::max(1, static_cast<int>(std::lround(chosen * density)));
    const Layout l = LayOut(font, pixels, content, wrapPx);
    Image picture;
    ++renders;
    if (!FontCache::Get().Render(font, pixels, l.lines, static_cast<FontCache::Align>(align), picture)) return false;
    texture = Texture::FromImage(picture, "text");
    // 300 pixels at density 2 cover 150 units, so density changes the sharpness and not the size.
    pictureUnits = {picture.width() / density, picture.height() / density};
    // No renderer yet: try again at the next draw rather than stay blank.
    if (!texture) cacheValid = false;
    return texture != nullptr;
}

void Text::Draw(const GraphicDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt || content.empty()) return;
    const Color color = FinalColor(context);
    const Rect r = rt->rect();
    if (!Refresh(PixelDensity(), r) || color.a <= 0) return;
    const int column = Column(anchor), row = Row(anchor);
    const float x = column == 0   ? r.x
                    : column == 1 ? r.x + (r.width - pictureUnits.x) / 2
                                  : r.x + r.width - pictureUnits.x;
    // y is the picture's lower edge: in a rectangle 100 high, a picture 30 high starts 70, 35 or 0
    // above r.y for the upper, middle and lower row.
    const float y = row == 0 ? r.y + r.height - pictureUnits.y : row == 1 ? r.y + (r.height - pictureUnits.y) / 2 : r.y;
    Draw::Quad(texture.get(), {x, y, pictureUnits.x, pictureUnits.y}, context.toScreen, color,
               DrawOptions{context.clip, BlendMode::Alpha});
}

}  // namespace Engine
