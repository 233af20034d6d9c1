// The built content stores hold every file the game loads by path, and the data assets keep the
// promises the code relies on (ids, fallback parts, one form part per tool, stroke counts, glow flags).
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/data/Catalogue.h"
#include "engine/audio/AudioDevice.h"
#include "engine/gfx/Image.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tools/artgen/StoredPicture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Tests turn catalogue ids into relative paths below these folders. Pictures and streaming files
// are mostly resolved by Stored, which consults a store's manifest.json, while Asset opens data
// assets directly and returns parsed JSON. Most checks are non-fatal EXPECTs, so one run reports
// many broken entries; an ASSERT guards a step the following lines depend on. The only state
// shared between tests is Stored's manifest cache. The three paths initialise in the order they
// are declared, so ROOT has to stay ahead of the two built from it.
const fs::path ROOT = PINAVELI_CONTENT_DIR;
const fs::path RESOURCES = ROOT / "Resources";
const fs::path STREAMING = ROOT / "StreamingAssets";

// The sizes come from the catalogue, as the game's and the art pipeline's do.
namespace Catalogue = GamePlay::Catalogue;
// Ids start at 1, so a count is also the last valid id, and the loops below run with <=. Raising a
// count in the catalogue widens each loop that uses it, and the tests then ask for the new entry's
// files.
constexpr int SHAPES = Catalogue::NAIL_SHAPES, NORMAL_POWDERS = Catalogue::NORMAL_POWDERS,
              GLOW_POWDERS = Catalogue::GLOW_POWDERS, STENCIL_COLORS = Catalogue::STENCIL_COLORS,
              STENCILS = Catalogue::STENCILS, ACCESSORIES = Catalogue::ACCESSORIES, MARBLES = Catalogue::MARBLES,
              MARBLE_COLORS = Catalogue::MARBLE_COLORS, CUSTOMERS = Catalogue::CUSTOMERS, FORMS = Catalogue::FORMS,
              FILES = Catalogue::FILES, DRILLS = Catalogue::DRILLS;

std::string N(int i) { return std::to_string(i); }

// Loads a data asset by its resource path; a parse error fails the calling test with the file's name.
json Asset(const std::string& path) {
    // The path is joined directly, without Stored, so a data asset needs a file of its own here
    // and a manifest alias does not satisfy it.
    const fs::path file = RESOURCES / (path + ".json");
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "missing data asset " << file;
        // ADD_FAILURE marks the test failed but does not stop it. The empty object keeps value()
        // usable, so a caller gets its default and the loop goes on to the next id.
        return json::object();
    }
    try {
        // This is the throwing form of parse, unlike the other reads in this file, because the
        // exception's text says where the syntax broke and goes into the failure message.
        return json::parse(in);
    } catch (const json::exception& e) {
        ADD_FAILURE() << file << ": " << e.what();
        return json::object();
    }
}

// The file a store path is read from: its own, or the one the store's manifest keeps it in.
fs::path Stored(const fs::path& store, const std::string& relativePath) {
    // Kept for the whole run, so each store's manifest is read from disk once. An unreadable
    // manifest is cached too, and a manifest changed during the run would not be noticed.
    static std::map<fs::path, json> manifests;
    if (!manifests.count(store)) {
        std::ifstream in(store / "manifest.json");
        // With false as the third argument a missing or broken manifest gives a discarded value
        // instead of an exception. That value is not an object, so the lookup below falls back to
        // an empty alias list.
        manifests[store] = json::parse(in, nullptr, false);
    }
    const fs::path own = store / relativePath;
    // The two branches yield a temporary copy, whose life the const reference extends to the end
    // of the function. A manifest object without "aliases" gives null here, and contains() on null
    // is false.
    const json& aliases = manifests[store].is_object() ? manifests[store]["aliases"] : json::object();
    // A file of its own wins over an alias. With neither, the store's own path comes back although
    // nothing is there, so the caller's is_regular_file test fails and messages show the path that
    // was asked for. The alias is followed once only: if a.png names b.png, the result is b.png
    // whatever the manifest says about b.png.
    if (fs::is_regular_file(own) || !aliases.contains(relativePath)) return own;
    return store / aliases[relativePath].get<std::string>();
}

// Data assets name pictures without an extension, and the manifest is keyed with ".png". The file
// an alias leads to may have a different extension, so ask through here rather than joining the
// path by hand.
bool Picture(const std::string& resourcePath) { return fs::is_regular_file(Stored(RESOURCES, resourcePath + ".png")); }
bool Streaming(const std::string& relativePath) { return fs::is_regular_file(Stored(STREAMING, relativePath)); }

// Width and height from a PNG's or a WebP's header, {0, 0} when the file is neither.
std::pair<uint32_t, uint32_t> PictureSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 64 bytes are enough for the PNG fields below, and the rest of the file is never read. A
    // shorter file leaves zeros at the end, and `got` tells how much is real.
    unsigned char h[64] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    // In a PNG the width fills bytes 16 to 19 and the height bytes 20 to 23, so at least 24 bytes
    // must have been read before either is used.
    if (got >= 24 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
        // PNG stores numbers with the highest byte first: 00 00 02 00 gives 2 * 256 = 512. The
        // casts come before the shifts because a byte of 128 or more shifted by 24 would not fit a
        // signed int.
        auto be = [&](int at) {
            return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3];
        };
        return {be(16), be(20)};
    }
    int w = 0, hgt = 0;
    // `got` is passed rather than the buffer's size, so the decoder judges only bytes that came
    // from the file. It returns 0 for a header it cannot read, which leads to the {0, 0} below.
    if (WebPGetInfo(h, got, &w, &hgt)) return {static_cast<uint32_t>(w), static_cast<uint32_t>(hgt)};
    return {0, 0};
}

// One catalogue as the stores hold it: where entry `id` lives, and where its rows are written.
struct CatalogueFamily {
    const char* size;  // the constant in core/data/Catalogue.h
    int count;
    // Asked for the ids 1 to count, which must be there, and for count + 1, which must not.
    std::function<bool(int id)> present;
    const char* rows;  // where an entry's own values are written
};

// The built content and the catalogue agree: entries 1..N are there and entry N + 1 is not. Either
// way round the failure says what to change, since the suite would otherwise pass while a new
// entry never shows (a size left behind) or shows black (a row left out).
TEST(ContentStores, TheStoresHoldExactlyTheCatalogue) {
    // Builds the probe for one family: resource("Stencils/", "/Stencil.png") called with 3 looks
    // for Stencils/3/Stencil.png. The inner lambda captures by value because it outlives the two
    // parameters; references would dangle once this returns.
    const auto resource = [](std::string folder, std::string file) {
        return [folder, file](int id) { return fs::is_regular_file(Stored(RESOURCES, folder + N(id) + file)); };
    };
    const auto streaming = [](std::string folder, std::string file) {
        return [folder, file](int id) { return fs::is_regular_file(Stored(STREAMING, folder + N(id) + file)); };
    };
    // One file stands for a whole entry here, which is enough to compare counts. The other files
    // an entry needs are checked by the tests that follow.
    const CatalogueFamily families[] = {
        {"SHAPES", SHAPES, resource("NailDataSO/", ".json"), "SHAPES in core/data/Catalogue.h"},
        {"NORMAL_POWDERS_ROWS", NORMAL_POWDERS, resource("ColorDataSO/Powders/Normal/", ".json"),
         "NORMAL_POWDERS_ROWS in core/data/Catalogue.h"},
        {"GLOW_POWDER_RGB", GLOW_POWDERS, resource("ColorDataSO/Powders/Glow/", ".json"),
         "GLOW_POWDER_RGB in core/data/Catalogue.h"},
        {"STENCIL_COLOR_RGB", STENCIL_COLORS, resource("ColorDataSO/StencilsAndPaint/", ".json"),
         "STENCIL_COLOR_RGB in core/data/Catalogue.h"},
        {"MARBLE_COLOR_RGB", MARBLE_COLORS, resource("ColorDataSO/Marble/", ".json"),
         "MARBLE_COLOR_RGB in core/data/Catalogue.h"},
        {"STENCILS", STENCILS, resource("Stencils/", "/Stencil.png"), "tools/artgen/StencilArt.cpp"},
        {"ACCESSORIES", ACCESSORIES, resource("Accessories/", "/Icon.png"),
         "ACCESSORIES in tools/artgen/AccessoryArt.cpp"},
        {"MARBLES", MARBLES, resource("MarbleDataSO/", ".json"), "RING_COUNT in tools/artgen/MarbleArt.cpp"},
        {"CUSTOMERS", CUSTOMERS, resource("CustomerDataSO/", ".json"), "LOOKS in tools/artgen/FigureArt.cpp"},
        {"FORMS", FORMS, streaming("FullForms/", ".png"), "tools/artgen/ToolArt.cpp"},
        {"FILES", FILES, resource("Files/", ".png"), "FILE_STYLES in tools/artgen/ToolArt.cpp"},
        {"DRILLS", DRILLS, streaming("Drill/", "/Base.png"), "DRILL_STYLES in tools/artgen/ToolArt.cpp"},
    };
    for (const CatalogueFamily& f : families) {
        for (int id = 1; id <= f.count; ++id)
            EXPECT_TRUE(f.present(id)) << "entry " << id << " of " << f.size
                                       << " is missing from the built content: add "
                                       << "its row to " << f.rows << " and rebuild, or lower " << f.size
                                       << " in core/data/Catalogue.h";
        // Entries are numbered without gaps, so an added one appears right after the last known
        // id. With a count of 5, ids 1 to 5 must exist and 6 must not.
        EXPECT_FALSE(f.present(f.count + 1))
            << "the built content holds entry " << f.count + 1 << " but the catalogue stops at " << f.count
            << ": raise " << f.size << " in core/data/Catalogue.h (the game shows only 1.." << f.count << ")";
    }
}

// A list popup spawns one item per catalogue entry; a template that still lists its items by hand
// would show them on top of the spawned ones, or hide an entry added to the catalogue.
TEST(ContentStores, ListPopupTemplatesListNoItemsByHand) {
    // The popups written on ListPopup / ItemList, by their templates.
    const std::set<std::string> listPopups = {
        "ChooseAccessoriesPopup",  "ChooseStencilsPopup",    "ChooseStencilColorsPopup", "ChooseMarblePopup",
        "ChooseMarbleColorsPopup", "ChoosePaintColorsPopup", "NailPolishPopup"};
    // Counts the templates actually inspected. Without the comparison after the loop, a renamed or
    // deleted template would be skipped by the filter and the test would pass having looked at
    // nothing.
    int templates = 0;
    for (const auto& entry : fs::directory_iterator(ROOT / "Templates" / "UI")) {
        if (entry.path().extension() != ".json" || !listPopups.count(entry.path().stem().string())) continue;
        ++templates;
        std::ifstream in(entry.path());
        const json tree = json::parse(in, nullptr, false);
        std::vector<std::string> handListed;
        // A std::function, captured by reference, so that the lambda can call itself for the
        // children. The object check must come first, since value() throws on any other kind of
        // JSON.
        std::function<void(const json&)> walk = [&](const json& node) {
            if (!node.is_object()) return;
            const std::string used = node.value("template", "");
            // Both ends must match: "UI/StencilItem" counts as an item, "UI/ItemFrame" does not.
            // The node's own name is recorded for the message, with the template's path as the
            // fallback.
            if (used.starts_with("UI/") && used.ends_with("Item")) handListed.push_back(node.value("name", used));
            if (node.contains("children"))
                for (const json& child : node["children"]) walk(child);
        };
        walk(tree);
        EXPECT_TRUE(handListed.empty()) << entry.path() << " lists " << handListed.size() << " items by hand (first '"
                                        << (handListed.empty() ? "" : handListed[0])
                                        << "'): remove them; the popup spawns one per catalogue entry";
    }
    EXPECT_EQ(templates, static_cast<int>(listPopups.size())) << "a list popup's template is missing";
}

TEST(ContentStores, EveryStreamingAssetTheGameNamesExists) {
    std::vector<std::string> files = {"ResultHand/BG/Normal.jpg", "ResultHand/BG/Glow.jpg"};
    // The number of bodies is a literal here, not a catalogue constant. The body loops in
    // NailLayersShareOneFrame use the same 4, so another body means widening those as well.
    for (int body = 1; body <= 4; ++body) {
        for (const char* name : {"Finger.png", "BaseNail.png", "Normal.png", "Glow.png"})
            files.push_back("Hand/" + N(body) + "/" + name);
        files.push_back("ResultHandUI/Normal/" + N(body) + ".png");
        files.push_back("ResultHandUI/Glow/" + N(body) + ".png");
    }
    for (int s = 1; s <= SHAPES; ++s) {
        files.push_back("ShapeRequestIcons/" + N(s) + ".png");
        files.push_back("ResultHand/Normal/" + N(s) + ".png");
        files.push_back("ResultHand/Glow/" + N(s) + ".png");
    }
    for (int i = 1; i <= NORMAL_POWDERS; ++i)
        for (const char* name : {"/Icon.png", "/Powder.png"})
            files.push_back("ColorIcons/Powders/Normal/" + N(i) + name);
    for (int i = 1; i <= GLOW_POWDERS; ++i)
        for (const char* name : {"/Icon.png", "/Powder.png"}) files.push_back("ColorIcons/Powders/Glow/" + N(i) + name);
    for (int i = 1; i <= STENCIL_COLORS; ++i)
        for (const char* name : {"/Icon.png", "/Polish.png"})
            files.push_back("ColorIcons/StencilsAndPaint/" + N(i) + name);
    for (int i = 1; i <= MARBLE_COLORS; ++i) files.push_back("ColorIcons/Marble/" + N(i) + ".png");
    for (int i = 1; i <= STENCILS; ++i)
        for (const char* name : {"/Icon.png", "/Base.png", "/Paint.png"}) files.push_back("Stencils/" + N(i) + name);
    for (int i = 1; i <= FORMS; ++i) files.push_back("FullForms/" + N(i) + ".png");
    for (int i = 1; i <= DRILLS; ++i)
        for (const char* name : {"/Base.png", "/Handle.png", "/Spin_C.png"}) files.push_back("Drill/" + N(i) + name);
    // The whole list is built first and then checked with EXPECT, so a single run names all the
    // missing files and not just the first.
    for (const std::string& f : files) EXPECT_TRUE(Streaming(f)) << f;
}

TEST(ContentStores, EveryResourceTheGameNamesExists) {
    std::vector<std::string> pictures = {"DrawImage/DrawImage"};
    for (int i = 1; i <= ACCESSORIES; ++i) {
        pictures.push_back("Accessories/" + N(i) + "/Icon");
        // The second picture is named after the id itself: accessory 3 needs Accessories/3/Icon
        // and Accessories/3/3.
        pictures.push_back("Accessories/" + N(i) + "/" + N(i));
    }
    for (int i = 1; i <= STENCILS; ++i) pictures.push_back("Stencils/" + N(i) + "/Stencil");
    for (int i = 1; i <= FILES; ++i) pictures.push_back("Files/" + N(i));
    for (int i = 1; i <= FORMS; ++i) pictures.push_back("SmallForms/" + N(i));
    for (const std::string& p : pictures) EXPECT_TRUE(Picture(p)) << p;

    // Fonts and settings.json are looked for at their literal places, without the manifest, so an
    // alias would not count for them.
    for (const char* font : {"Fonts/Comfortaa-Regular.ttf", "Fonts/Comfortaa-Bold.ttf", "Fonts/OFL.txt"})
        EXPECT_TRUE(fs::is_regular_file(RESOURCES / font)) << font;
    EXPECT_TRUE(fs::is_regular_file(ROOT / "settings.json"));
}

// Each clip is one file, Vorbis or WAV (a WAV beside an Ogg would shadow it), that the game's audio
// layer decodes; the music keeps its exact loop length, so the encoder's padding never reaches the seam.
TEST(ContentStores, EverySoundDecodesInTheGameAndTheMusicLoopsAtItsExactLength) {
    AudioTest::UseDummyDriver();
    Engine::AudioDevice device;
    device.Open(false);
    for (const char* clip : {"BGM", "UI", "Close_UI", "Unlock", "Water_drop", "Star", "Result", "Photo", "Gem",
                             "Filing", "Dry_nail", "Drill", "Done_step", "Coin_fly", "Powder_paint", "Stencil_paint"}) {
        SCOPED_TRACE(clip);
        const fs::path ogg = RESOURCES / "Sounds" / (std::string(clip) + ".ogg");
        const fs::path wav = RESOURCES / "Sounds" / (std::string(clip) + ".wav");
        // Comparing the two flags demands exactly one file: both present or both absent makes them
        // equal and fails. The choices of path below depend on this. Being an ASSERT, it ends the
        // whole test, so later clips are not tried after a failure.
        ASSERT_NE(fs::is_regular_file(ogg), fs::is_regular_file(wav));
        const auto loaded = device.LoadClip(fs::is_regular_file(ogg) ? ogg : wav);
        ASSERT_NE(loaded, nullptr);
        EXPECT_GT(loaded->length, 0.0f);
        // The length read up front for a decode in the background is the decoded one, to the sample,
        // so a voice's clock is the same whichever way its clip was loaded.
        const auto early = device.LoadClipAsync(fs::is_regular_file(ogg) ? ogg : wav);
        ASSERT_NE(early, nullptr);
        EXPECT_EQ(early->length, loaded->length);
        // The length is compared before this call and the samples are asked for only after it,
        // because the background decode may still be running until then.
        device.FinishDecodes();
        EXPECT_TRUE(early->HasSamples());
        // 16 bars of 4 beats at 120 a minute.
        if (std::string(clip) == "BGM") {
            // 16 * 4 = 64 beats at 120 a minute last 32 seconds, or 1,411,200 samples at 44,100 a
            // second. The tolerance of half a sample means that one sample too many or too few
            // already fails.
            EXPECT_NEAR(loaded->length * 44100.0, 32.0 * 44100.0, 0.5);
        }
    }
}

// Walks the folder rather than the catalogue, so JSON files no id loop reaches are parsed as well.
TEST(ContentStores, EveryDataAssetParses) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(RESOURCES)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        EXPECT_FALSE(json::parse(in, nullptr, false).is_discarded()) << entry.path();
        ++count;
    }
    // Three assets per shape, every colour, the marbles, the customers, the remote defaults, 3 figures.
    EXPECT_GE(count, SHAPES * 3 + NORMAL_POWDERS + GLOW_POWDERS + STENCIL_COLORS + MARBLE_COLORS + MARBLES + CUSTOMERS +
                         1 + 3);
    std::ifstream settings(ROOT / "settings.json");
    EXPECT_FALSE(json::parse(settings, nullptr, false).is_discarded());
}

// Every asset's id equals the number in its path.
TEST(DataAssets, IdsEqualTheirPathNumbers) {
    const std::pair<const char*, int> families[] = {{"CustomerDataSO/", CUSTOMERS},
                                                    {"NailDataSO/", SHAPES},
                                                    {"ColorDataSO/Powders/Normal/", NORMAL_POWDERS},
                                                    {"ColorDataSO/Powders/Glow/", GLOW_POWDERS},
                                                    {"ColorDataSO/StencilsAndPaint/", STENCIL_COLORS},
                                                    {"ColorDataSO/Marble/", MARBLE_COLORS}};
    // The default of -99 lies outside the ids tested, so an asset without an id fails the
    // comparison just as one with a wrong id does.
    for (auto [folder, count] : families)
        for (int id = 1; id <= count; ++id) EXPECT_EQ(Asset(folder + N(id)).value("id", -99), id) << folder << id;
}

TEST(DataAssets, ColoursHaveTheirGlowFlagAndChannelsInRange) {
    const std::tuple<const char*, int, bool> families[] = {{"ColorDataSO/Powders/Normal/", NORMAL_POWDERS, false},
                                                           {"ColorDataSO/Powders/Glow/", GLOW_POWDERS, true},
                                                           {"ColorDataSO/StencilsAndPaint/", STENCIL_COLORS, false},
                                                           {"ColorDataSO/Marble/", MARBLE_COLORS, false}};
    for (auto [folder, count, glow] : families)
        for (int id = 1; id <= count; ++id) {
            const json c = Asset(folder + N(id));
            // The default is the opposite of what is expected, so an absent flag fails too. For a
            // normal powder glow is false, and a missing isGlowColor reads as true.
            EXPECT_EQ(c.value("isGlowColor", !glow), glow) << folder << id;
            // Checked with ASSERT since the loop below reads the channels as numbers; a colour
            // without exactly four of them ends the test here.
            ASSERT_TRUE(c.contains("color") && c["color"].size() == 4) << folder << id;
            for (const json& ch : c["color"])
                EXPECT_TRUE(ch.get<double>() >= 0 && ch.get<double>() <= 1) << folder << id;
            EXPECT_TRUE(c["dayUnlock"].is_number_integer()) << folder << id;
        }
}

TEST(DataAssets, EveryShapeHasItsFallbackPartAndOneFormPartPerTool) {
    for (int s = 1; s <= SHAPES; ++s) {
        const json nail = Asset("NailDataSO/" + N(s));
        // Counts the parts that have id 1 and no glow. At least one is required and several are
        // accepted, while the form parts further down must match one to one.
        int fallbacks = 0;
        for (const json& part : nail["shapeData"]["shapeParts"])
            if (part["id"] == 1 && part["isGlowColor"] == false) ++fallbacks;
        EXPECT_GE(fallbacks, 1) << "shape " << s;
        // Tallies how many parts carry each form id, so a missing form and a doubled one can both
        // be told from the count.
        std::map<int, int> forms;
        for (const json& part : nail["formData"]["formParts"]) ++forms[part["id"].get<int>()];
        for (int f = 1; f <= FORMS; ++f) EXPECT_EQ(forms[f], 1) << "shape " << s << " form " << f;
        // Must follow the loop above. Reading forms[f] there inserts a zero for a missing form, so
        // by now the ids 1 to FORMS are all keys and a larger size can only mean an id outside
        // that range. With 3 forms and parts 1, 2, 3 and 9, each count is 1 but the size is 4.
        EXPECT_EQ(forms.size(), static_cast<size_t>(FORMS)) << "shape " << s;
    }
}

TEST(DataAssets, FileImagesMatchTheStrokeCount) {
    for (int s = 1; s <= SHAPES; ++s) {
        const json strokes = Asset("NailFileDataSO/" + N(s));
        ASSERT_TRUE(strokes["info"].is_array()) << s;
        EXPECT_FALSE(strokes["info"].empty()) << s;
        // The number of entries in "info" is the stroke count that the shape parts are compared
        // with below. Start and end positions need three coordinates each.
        for (const json& stroke : strokes["info"]) {
            EXPECT_TRUE(stroke["angle"].is_number());
            EXPECT_EQ(stroke["beginPos"].size(), 3u);
            EXPECT_EQ(stroke["endPos"].size(), 3u);
        }
        const json nail = Asset("NailDataSO/" + N(s));
        // Each part, glow or not, needs as many file images as the shape has strokes: with six
        // strokes, a part listing five images fails.
        for (const json& part : nail["shapeData"]["shapeParts"])
            EXPECT_EQ(part["fileImages"].size(), strokes["info"].size()) << "shape " << s << " part " << part["id"];
        EXPECT_EQ(Asset("NailPolishDataSO/" + N(s))["endFormPos"].size(), 2u) << s;
    }
}

// Collects every string field named like a picture in a data asset.
void PicturePaths(const json& j, std::vector<std::string>& out) {
    // A picture field under a name not in this set is not collected, and the tests that use this
    // function would then pass without looking at it. Add the name here when an asset gains such a
    // field.
    static const std::set<std::string> KEYS = {"borderNail", "highlight",  "borderForm", "surfaceForm",
                                               "cutImage",   "uncutImage", "icon",       "highLayer",
                                               "lowLayer",   "border",     "nailLayer"};
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Only strings are taken, so a listed name that holds null or an object is not
            // mistaken for a path.
            if ((KEYS.count(it.key()) && it->is_string())) out.push_back(it->get<std::string>());
            // The entries of this array are bare strings with no key of their own, so they are
            // gathered here. The recursion below also visits the array but adds nothing for plain
            // strings, so no path is collected twice.
            if (it.key() == "fileImages")
                for (const json& f : *it) out.push_back(f.get<std::string>());
            PicturePaths(*it, out);
        }
    else if (j.is_array())
        for (const json& e : j) PicturePaths(e, out);
}

TEST(DataAssets, EveryReferencedPictureExists) {
    std::vector<std::string> paths;
    for (int s = 1; s <= SHAPES; ++s) PicturePaths(Asset("NailDataSO/" + N(s)), paths);
    for (int m = 1; m <= MARBLES; ++m) {
        const json marble = Asset("MarbleDataSO/" + N(m));
        EXPECT_GE(marble["rims"].size(), 2u) << m;
        EXPECT_LE(marble["rims"].size(), 4u) << m;
        for (const json& rim : marble["rims"]) EXPECT_EQ(rim["rimsPos"].size(), 3u) << m;
        PicturePaths(marble, paths);
    }
    // Guards the check below against an empty list: if the field names in the assets and in
    // PicturePaths drifted apart, few or no paths would be collected and the loop would prove
    // nothing.
    EXPECT_GT(paths.size(), 100u);
    for (const std::string& p : paths) EXPECT_TRUE(Picture(p)) << p;
}

// The nail layers are drawn over each other at one position, so they must share one size.
TEST(Pictures, NailLayersShareOneFrame) {
    const auto frame = PictureSize(Stored(RESOURCES, "Nails/1/Normal/Cut.png"));
    // PictureSize gives {0, 0} for a missing file. Without this stop, a missing reference picture
    // would make every missing layer look like a match.
    ASSERT_GT(frame.first, 0u);
    std::vector<fs::path> layers;
    // The painting canvas is a quarter of the frame, shown four times as large.
    const auto canvas = PictureSize(Stored(RESOURCES, "DrawImage/DrawImage.png"));
    // Multiplies the canvas instead of dividing the frame, because integer division drops the
    // remainder: a frame of 1026 would pass against a canvas of 256, while 256 * 4 = 1024 shows
    // the difference.
    EXPECT_EQ(canvas.first * 4, frame.first);
    EXPECT_EQ(canvas.second * 4, frame.second);
    for (int s = 1; s <= SHAPES; ++s) {
        std::vector<std::string> paths;
        // Takes every path PicturePaths finds in the shape's asset, so any picture field added to
        // NailDataSO is held to the nail frame as well.
        PicturePaths(Asset("NailDataSO/" + N(s)), paths);
        for (const std::string& p : paths) layers.push_back(Stored(RESOURCES, p + ".png"));
        layers.push_back(Stored(STREAMING, "ResultHand/Normal/" + N(s) + ".png"));
    }
    for (int b = 1; b <= 4; ++b) layers.push_back(Stored(STREAMING, "Hand/" + N(b) + "/BaseNail.png"));
    for (int f = 1; f <= FORMS; ++f) layers.push_back(Stored(STREAMING, "FullForms/" + N(f) + ".png"));
    for (int t = 1; t <= STENCILS; ++t) {
        layers.push_back(Stored(RESOURCES, "Stencils/" + N(t) + "/Stencil.png"));
        layers.push_back(Stored(STREAMING, "Stencils/" + N(t) + "/Base.png"));
        layers.push_back(Stored(STREAMING, "Stencils/" + N(t) + "/Paint.png"));
    }
    // A missing layer measures {0, 0}, which differs from the frame, so absence is reported here
    // too.
    for (const fs::path& layer : layers) EXPECT_EQ(PictureSize(layer), frame) << layer;

    // The hand pictures have a size of their own, separate from the nail frame. Body 1's finger
    // sets it for the fingers and the Normal and Glow pictures of all four bodies.
    const auto hand = PictureSize(Stored(STREAMING, "Hand/1/Finger.png"));
    for (int b = 1; b <= 4; ++b)
        for (const std::string name : {"Finger", "Normal", "Glow"})
            EXPECT_EQ(PictureSize(Stored(STREAMING, "Hand/" + N(b) + "/" + name + ".png")), hand);
}

// Each store keeps one file per distinct picture, and its manifest names only real files for the rest,
// in one step, so a lookup never walks a chain.
TEST(Pictures, EqualPicturesAreStoredOnceAndTheManifestsNameRealFiles) {
    for (const fs::path& store : {RESOURCES, STREAMING}) {
        std::ifstream in(store / "manifest.json");
        const json manifest = json::parse(in, nullptr, false);
        ASSERT_TRUE(manifest.is_object() && manifest.contains("aliases") && manifest["aliases"].is_object()) << store;
        for (const auto& [path, target] : manifest["aliases"].items()) {
            // Stored prefers a real file over an alias, so with both present the manifest entry
            // would have no effect.
            EXPECT_FALSE(fs::exists(store / path)) << path << " has a file of its own and a manifest entry";
            EXPECT_TRUE(fs::is_regular_file(store / target.get<std::string>())) << path << " -> " << target;
            // Stored follows one alias and stops. A target that was itself only an alias would
            // resolve to a path with no file behind it.
            EXPECT_FALSE(manifest["aliases"].contains(target.get<std::string>())) << path << " -> " << target;
        }
        // Started afresh for each store, because an alias is resolved inside its own store and
        // cannot share a file with the other one. The key is the file's entire content, so only
        // identical files collide, not different encodings of the same pixels.
        std::map<std::string, fs::path> seen;
        for (const auto& entry : fs::recursive_directory_iterator(store)) {
            if (entry.path().extension() != ".png" && entry.path().extension() != ".webp") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)), {});
            // emplace leaves an existing entry alone and returns it with fresh set to false, so
            // the message can name the file that was met first.
            const auto [first, fresh] = seen.emplace(std::move(bytes), entry.path());
            EXPECT_TRUE(fresh) << entry.path() << " is a copy of " << first->second;
        }
    }
}

// What a phone downloads and keeps: both stores, every file counted at its size, against the budget
// of 20 MB (decimal, as the stores list them).
TEST(ContentStores, TheStoresHoldLessThanTwentyMegabytes) {
    // The limit is strict: exactly 20,000,000 bytes already fails. Counting in binary megabytes
    // would allow 20,971,520, which is 971,520 more.
    constexpr std::uintmax_t BUDGET = 20'000'000;
    std::uintmax_t total = 0;
    std::vector<std::pair<std::uintmax_t, fs::path>> files;
    for (const fs::path& store : {RESOURCES, STREAMING})
        for (const auto& entry : fs::recursive_directory_iterator(store))
            if (entry.is_regular_file()) {
                total += entry.file_size();
                files.emplace_back(entry.file_size(), entry.path());
            }
    // Sorting through reverse iterators puts the largest first, as pairs compare by size and then
    // by path. The loop below takes at most five and fewer if there are fewer files, so the
    // failure message shows where to save.
    std::sort(files.rbegin(), files.rend());
    std::string largest;
    for (std::size_t i = 0; i < std::min<std::size_t>(5, files.size()); ++i)
        largest += "\n  " + std::to_string(files[i].first) + " " + fs::relative(files[i].second, ROOT).string();
    EXPECT_LT(total, BUDGET) << "the stores hold " << total << " bytes; the largest files:" << largest;
}

// Every stored picture, read by the game's own decoder from the file its store resolves the path to,
// gives exactly the pixels artgen drew (the checksums artgen wrote beside the stores), whatever format
// it was stored in; and no picture file of the stores goes unchecked.
TEST(Pictures, EveryPictureDecodesToThePixelsArtgenDrew) {
    std::ifstream in(ROOT / "picture-checksums.json");
    const json checksums = json::parse(in, nullptr, false);
    ASSERT_TRUE(checksums.is_object()) << "picture-checksums.json is missing or broken";
    std::map<fs::path, std::string> decoded;  // file -> checksum, so each file is decoded once
    std::size_t paths = 0;
    for (const auto& [store, name] : {std::pair{RESOURCES, "Resources"}, std::pair{STREAMING, "StreamingAssets"}}) {
        ASSERT_TRUE(checksums.contains(name) && checksums[name].is_object()) << name;
        for (const auto& [path, expected] : checksums[name].items()) {
            ++paths;
            // The checksums are listed by the path the game asks for, so aliases are exercised
            // here: several paths may lead to one file, and each must expect the digest that file
            // gives.
            const fs::path file = Stored(store, path);
            auto found = decoded.find(file);
            if (found == decoded.end()) {
                std::string error;
                const std::optional<Engine::Image> image = Engine::Image::Load(file.string(), error);
                // Room for 16 hexadecimal digits and the terminator. The initial text remains when
                // decoding fails; it equals no such digest, so every path that reads the broken
                // file is reported, not only the first.
                char digest[17] = "no picture";
                if (image)
                    std::snprintf(digest, sizeof digest, "%016llx",
                                  static_cast<unsigned long long>(Artgen::PixelDigest(
                                      image->width(), image->height(), {image->data(), image->sizeBytes()})));
                EXPECT_TRUE(image) << error;
                found = decoded.emplace(file, digest).first;
            }
            EXPECT_EQ(found->second, expected.get<std::string>()) << name << "/" << path << " read from " << file;
        }
        // Has to run after the checksum loop, when `decoded` holds the files this store's paths
        // have led to. A picture left over from an earlier build, which no path reaches, shows up
        // here.
        for (const auto& entry : fs::recursive_directory_iterator(store)) {
            const fs::path extension = entry.path().extension();
            if ((extension == ".png" || extension == ".webp") && !decoded.count(entry.path()))
                ADD_FAILURE() << entry.path() << " is a picture no path of the checksums reads";
        }
    }
    // Keeps the test from passing on a checksum file that is valid JSON but nearly empty.
    EXPECT_GT(paths, 700u);
}

TEST(DataAssets, CustomersMatchTheirFiguresAndBodies) {
    const json figure = Asset("Skeletons/Customer");
    for (const char* anim : {"In", "Out"}) EXPECT_TRUE(figure["animations"].contains(anim)) << anim;
    for (int id = 1; id <= CUSTOMERS; ++id) {
        const json c = Asset("CustomerDataSO/" + N(id));
        // Ties the flag to the id: customers 1 to 9 must not be VIPs and those from 10 up must be.
        // A missing flag counts as false.
        EXPECT_EQ(c.value("isVip", false), id >= 10) << id;
        EXPECT_TRUE(figure["skins"].contains(c.value("skinName", ""))) << c.value("skinName", "");
        // The body is checked by whether its finger picture can be found, not against a range of
        // numbers.
        const int body = c.value("bodyId", 0);
        EXPECT_TRUE(Streaming("Hand/" + N(body) + "/Finger.png")) << "customer " << id;
    }
}

TEST(DataAssets, BrushesHaveASkinPerColourAndBothStates) {
    // Each row holds the figure's path, then its numbers of normal and glow skins. The stencil
    // brush has 0 glow skins, so the Glow_ loop does not run for it.
    const std::tuple<const char*, int, int> brushes[] = {{"Skeletons/PowderBrush", NORMAL_POWDERS, GLOW_POWDERS},
                                                         {"Skeletons/StencilBrush", STENCIL_COLORS, 0}};
    for (auto [path, normal, glow] : brushes) {
        const json b = Asset(path);
        for (int i = 1; i <= normal; ++i) EXPECT_TRUE(b["skins"].contains("Normal_" + N(i))) << path << i;
        for (int i = 1; i <= glow; ++i) EXPECT_TRUE(b["skins"].contains("Glow_" + N(i))) << path << i;
        for (const char* state : {"Paint", "Stop"}) {
            ASSERT_TRUE(b["states"].contains(state)) << path << state;
            // A state names an animation, which must exist in the same figure. The ASSERT above
            // makes sure the state is there before its name is read.
            EXPECT_TRUE(b["animations"].contains(b["states"][state].get<std::string>())) << path << state;
        }
    }
    // Follows each skin down to the image in every slot. The paths have no extension and are
    // looked up in Resources, as in the other picture checks.
    for (const char* path : {"Skeletons/Customer", "Skeletons/PowderBrush", "Skeletons/StencilBrush"}) {
        const json figure = Asset(path);
        for (const auto& [skin, slots] : figure["skins"].items())
            for (const auto& [slot, att] : slots.items())
                EXPECT_TRUE(Picture(att["image"].get<std::string>())) << path << " " << skin << " " << slot;
    }
}

TEST(DataAssets, ProgressionOpensShapeOneAndTwoPowdersFirstAndShapeTwoNext) {
    std::vector<int> shapeDays, powderDays;
    // A missing dayUnlock reads as -1, which cannot pass for day 0 in the checks below. The
    // indexes used there need at least two shapes and two powders.
    for (int s = 1; s <= SHAPES; ++s) shapeDays.push_back(Asset("NailDataSO/" + N(s)).value("dayUnlock", -1));
    for (int p = 1; p <= NORMAL_POWDERS; ++p)
        powderDays.push_back(Asset("ColorDataSO/Powders/Normal/" + N(p)).value("dayUnlock", -1));
    EXPECT_EQ(shapeDays[0], 0);
    EXPECT_EQ(powderDays[0], 0);
    EXPECT_EQ(powderDays[1], 0);
    // Starts above the latest day allowed below, 14, so it serves as "nothing unlocks later". If
    // it stays at 1000, the check on shape 2 fails.
    int firstLater = 1000;
    for (int d : shapeDays)
        if (d > 0) firstLater = std::min(firstLater, d);
    for (int d : powderDays)
        if (d > 0) firstLater = std::min(firstLater, d);
    // firstLater is the smallest day above 0 among shapes and powders together. With shapes on
    // days 0, 1, 3 and powders on 0, 0, 2 it is 1, and shape 2 passes. A powder on the same day as
    // shape 2 is accepted.
    EXPECT_EQ(shapeDays[1], firstLater) << "shape 2 must be the first thing to unlock after day 0";
    for (int d : shapeDays) EXPECT_LE(d, 14);
    for (int d : powderDays) EXPECT_LE(d, 14);
}

TEST(DataAssets, RemoteConfigDefaultsListEveryKeyWithItsType) {
    // The number is the Type each entry must carry: 1 goes with a default of "true" or "false", 0
    // with a whole number written in digits.
    const std::map<std::string, int> keys = {{"show_collapsible_banner", 1},
                                             {"show_open_ads", 1},
                                             {"show_open_ads_first_open", 1},
                                             {"collapsible_banner_reload_time", 0},
                                             {"ads_interval", 0},
                                             {"resume_ads", 1},
                                             {"rating_popup", 1},
                                             {"rating_location", 0}};
    // Indexed by name so the order in the asset does not matter. If a name occurs twice the later
    // entry replaces the earlier one, and names outside the list above are not reported.
    std::map<std::string, json> found;
    const json remote = Asset("RemoteConfig/RemoteConfigData");
    for (const json& e : remote["_data"]) found[e["VariableName"].get<std::string>()] = e;
    for (const auto& [key, type] : keys) {
        ASSERT_TRUE(found.count(key)) << key;
        EXPECT_EQ(found[key]["Type"], type) << key;
        const std::string value = found[key]["DefaultValue"].get<std::string>();
        if (type == 1) {
            EXPECT_TRUE(value == "true" || value == "false") << key;
        } else {
            EXPECT_FALSE(value.empty()) << key;
            // Digits only, so "30" passes while "-5", "1.5" and "30 " fail. The emptiness check
            // above is needed because an empty text has no wrong character to find.
            EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << key << " = " << value;
        }
    }
}

}  // namespace
