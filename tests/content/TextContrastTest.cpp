// Every text of every interface template against what is drawn behind it: 4.5 : 1 contrast, 3 : 1 for
// large display text. The background is the picture (or colour) of the nearest element above the
// text that draws one, sampled where the text lies on it; a text with none lies over the parlour's
// world, whose colour is the cameras'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ResourceStore.h"
#include "engine/gfx/Image.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path ROOT = PINAVELI_CONTENT_DIR;
constexpr float LARGE_TEXT = 56;  // reference pixels: about 18 points on a phone of 1080 pixels across
const char* const WORLD_COLOUR = "#FBE3EEFF";  // the cameras' background behind the parlour

struct Rgb {
    double r = 1, g = 1, b = 1;
};
struct Box {
    double x = 0, y = 0, w = 1080, h = 1920;
};

std::optional<Rgb> ParseColour(const json& value, double* alpha = nullptr) {
    if (!value.is_string()) return std::nullopt;
    const std::string s = value.get<std::string>();
    if (s.size() != 9 || s[0] != '#') return std::nullopt;
    auto byte = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    if (alpha) *alpha = byte(3);
    return Rgb{byte(0), byte(1), byte(2)};
}

double Luminance(Rgb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

json Vec(const json& rect, const char* key, json fallback) { return rect.contains(key) ? rect[key] : fallback; }

// The element's rectangle (y up) inside its parent's, as the layout places it.
Box Place(const json& node, const Box& parent) {
    if (!node.contains("rectTransform")) return parent;
    const json& rt = node["rectTransform"];
    const json aMin = Vec(rt, "anchorMin", {0.5, 0.5}), aMax = Vec(rt, "anchorMax", {0.5, 0.5});
    const json pivot = Vec(rt, "pivot", {0.5, 0.5}), pos = Vec(rt, "anchoredPosition", {0, 0});
    const json size = Vec(rt, "sizeDelta", {100, 100});
    const double x0 = parent.x + parent.w * aMin[0].get<double>(), x1 = parent.x + parent.w * aMax[0].get<double>();
    const double y0 = parent.y + parent.h * aMin[1].get<double>(), y1 = parent.y + parent.h * aMax[1].get<double>();
    const double w = x1 - x0 + size[0].get<double>(), h = y1 - y0 + size[1].get<double>();
    const double px = x0 + (x1 - x0) * pivot[0].get<double>() + pos[0].get<double>();
    const double py = y0 + (y1 - y0) * pivot[1].get<double>() + pos[1].get<double>();
    return {px - w * pivot[0].get<double>(), py - h * pivot[1].get<double>(), w, h};
}

// What an element draws: a picture stretched over its rectangle, tinted, or a plain colour.
struct Backdrop {
    std::string sprite;
    Rgb tint;
    Box box;
};

// The mean colour of the picture's solid pixels where `text` lies on it; null when none are solid.
std::optional<Rgb> Sample(const Backdrop& under, const Box& text) {
    static std::map<std::string, std::optional<Engine::Image>> pictures;
    auto [it, added] = pictures.try_emplace(under.sprite);
    if (added) {
        if (const auto file = Engine::ResourceStore::Resolve(under.sprite, Engine::ResourceKind::Picture))
            it->second = Engine::Image::LoadPng(file->string());
    }
    if (!it->second) return std::nullopt;
    const Engine::Image& img = *it->second;
    const double x0 = std::max(text.x, under.box.x), x1 = std::min(text.x + text.w, under.box.x + under.box.w);
    const double y0 = std::max(text.y, under.box.y), y1 = std::min(text.y + text.h, under.box.y + under.box.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    double r = 0, g = 0, b = 0;
    long n = 0;
    for (int py = 0; py < img.height(); ++py) {
        // Picture rows run top down; the layout's y runs up.
        const double y = under.box.y + under.box.h * (1.0 - (py + 0.5) / img.height());
        if (y < y0 || y > y1) continue;
        for (int px = 0; px < img.width(); ++px) {
            const double x = under.box.x + under.box.w * (px + 0.5) / img.width();
            if (x < x0 || x > x1) continue;
            const std::uint8_t* p = img.data() + (static_cast<std::size_t>(py) * img.width() + px) * 4;
            if (p[3] < 128) continue;
            r += p[0] / 255.0;
            g += p[1] / 255.0;
            b += p[2] / 255.0;
            ++n;
        }
    }
    if (n == 0) return std::nullopt;
    return Rgb{r / n * under.tint.r, g / n * under.tint.g, b / n * under.tint.b};
}

struct Finding {
    std::string where;
    double contrast;
    double needed;
};

// Whether `under` lies behind the middle of `text` (an icon beside the words does not).
bool Behind(const Box& under, const Box& text) {
    const double cx = text.x + text.w / 2, cy = text.y + text.h / 2;
    return cx >= under.x && cx <= under.x + under.w && cy >= under.y && cy <= under.y + under.h;
}

// Depth first, as the interface draws: everything visited before a text is drawn before it, so what
// lies behind the text is the last such element that covers it (its button, its panel, the fill of a
// switch beside it). A hidden element is checked as it looks once shown, but draws nothing behind the
// elements after it; nor does a slider's fill while the slider stands at 0.
void Walk(const json& node, const Box& parentBox, std::vector<Backdrop>& outer, const std::string& path,
          std::vector<Finding>& found) {
    if (!node.is_object()) return;
    const Box box = Place(node, parentBox);
    const std::string here = path + "/" + node.value("name", std::string("?"));
    const json components = node.value("components", json::array());
    bool emptySlider = false;
    for (const json& c : components)
        if (c.is_object() && c.value("type", "") == "Slider" && c.value("fields", json::object()).value("value", 0.0) <= 0)
            emptySlider = true;
    // What this element and its children draw stays theirs when it may be hidden.
    std::vector<Backdrop> own;
    const bool local = !node.value("active", true) || emptySlider;
    if (local) own = outer;
    std::vector<Backdrop>& drawn = local ? own : outer;
    std::optional<json> text;
    for (const json& c : components) {
        if (!c.is_object()) continue;
        const std::string type = c.value("type", "");
        const json fields = c.value("fields", json::object());
        if (type == "Text") text = c;
        if (type != "Image") continue;
        double alpha = 1;
        const Rgb tint = ParseColour(fields.value("color", json()), &alpha).value_or(Rgb{});
        if (fields.contains("sprite") && fields["sprite"].is_string())
            drawn.push_back({fields["sprite"].get<std::string>(), tint, box});
        else if (alpha >= 0.5)
            drawn.push_back({"", tint, box});
    }
    if (text) {
        const json fields = text->value("fields", json::object());
        const auto colour = ParseColour(fields.value("color", json()));
        if (colour) {
            std::optional<Rgb> back;
            std::string behind = "the world";
            for (auto it = drawn.rbegin(); it != drawn.rend() && !back; ++it)
                if (Behind(it->box, box)) {
                    back = it->sprite.empty() ? std::optional<Rgb>(it->tint) : Sample(*it, box);
                    behind = it->sprite.empty() ? "a plain colour" : it->sprite;
                }
            if (!back) back = ParseColour(WORLD_COLOUR);
            const double needed = fields.value("fontSize", 0.0) >= LARGE_TEXT ? 3.0 : 4.5;
            const std::string words =
                fields.contains("text") && fields["text"].is_string() ? fields["text"].get<std::string>() : "";
            found.push_back({here + " \"" + words + "\" on " + behind, Contrast(*colour, *back), needed});
        }
    }
    for (const json& child : node.value("children", json::array())) Walk(child, box, drawn, here, found);
}

TEST(TextContrast, EveryTemplateTextStandsOutFromWhatIsBehindIt) {
    Engine::ResourceStore::SetRoot(ROOT / "Resources");
    std::vector<Finding> found;
    for (const auto& entry : fs::recursive_directory_iterator(ROOT / "Templates" / "UI")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const json doc = json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        std::vector<Backdrop> drawn;
        Walk(doc, Box{}, drawn, fs::relative(entry.path(), ROOT / "Templates").generic_string(), found);
    }
    EXPECT_GT(found.size(), 20u) << "the walk found the texts";
    for (const Finding& f : found)
        EXPECT_GE(f.contrast, f.needed) << f.where << ": " << f.contrast << " : 1";
}

// The measure itself, on pairs whose ratios are known.
TEST(TextContrast, TheRatioIsTheLuminanceRatio) {
    EXPECT_NEAR(Contrast({0, 0, 0}, {1, 1, 1}), 21.0, 1e-6);
    EXPECT_NEAR(Contrast({1, 1, 1}, {1, 1, 1}), 1.0, 1e-6);
    EXPECT_NEAR(Contrast({1, 1, 1}, {0x76 / 255.0, 0x76 / 255.0, 0x76 / 255.0}), 4.54, 0.01);
}

}  // namespace
