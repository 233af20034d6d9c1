/*
 * Puts generated pictures together into seven sample screens and saves them side by side as one
 * sheet. It reads the finished files and the stores' manifests from disk, so those have to be
 * written first. For each shot a fresh Scene stacks pictures from back to front; Put finds the
 * file, loads it, tints it if asked and paints it at a station-local point. A picture that cannot
 * be loaded is noted in the scene, and the shot's check then ends the run before the sheet is
 * saved.
 */
#include "tools/artgen/Preview.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Geometry.h"
#include "tools/artgen/StoredPicture.h"

namespace Artgen {

namespace fs = std::filesystem;
using namespace Geometry;

namespace {

constexpr Vec2 STATION = {0.1f, 1.1f};  // where the gameplay root puts the stations

class Scene {
public:
    Scene(const fs::path& root) : root(root), canvas(1080, 1920) {
        cairo_set_source_rgb(canvas.Cr(), 0.99, 0.93, 0.95);
        cairo_paint(canvas.Cr());
    }
    // Draws picture `file` centred on the station-local point `at`, turned by `angleDeg`, optionally tinted.
    void Put(const std::string& file, Vec2 at, double angleDeg = 0, const Color* tint = nullptr) {
        // A failed load does not stop the scene: the name is noted and later calls go on. With
        // several failures the last name remains.
        cairo_surface_t* img = Surface(Stored(file));
        if (!img) {
            missing = file;
            return;
        }
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        if (tint) {
            cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* t = cairo_create(tinted);
            cairo_set_source_surface(t, img, 0, 0);
            cairo_paint(t);
            // Multiply keeps black and turns white into the tint, but it also paints the tint
            // where the picture is transparent. The DEST_IN pass below cuts the result back to the
            // picture's own alpha; without it the whole rectangle would be coloured.
            cairo_set_operator(t, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgb(t, tint->r, tint->g, tint->b);
            cairo_paint(t);
            cairo_set_operator(t, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_surface(t, img, 0, 0);
            cairo_paint(t);
            cairo_destroy(t);
            // The tinted copy takes the place of the loaded surface, so the one destroy at the end
            // of Put frees whichever is in use.
            cairo_surface_destroy(img);
            img = tinted;
        }
        cairo_t* cr = canvas.Cr();
        const Vec2 world = STATION + at;
        cairo_save(cr);
        // One unit is 100 pixels, the origin is the middle of the 1080 by 1920 screen, and y is
        // flipped because Cairo's grows downwards. A point at (0, 0) becomes (0.1, 1.1) in the
        // world and lands on pixel (550, 850).
        cairo_translate(cr, 540 + 100 * world.x, 960 - 100 * world.y);
        // Cairo turns clockwise on screen for positive angles, so the sign is flipped to make a
        // positive angleDeg anticlockwise.
        cairo_rotate(cr, -angleDeg * M_PI / 180);
        cairo_set_source_surface(cr, img, -w / 2.0, -h / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    Canvas& Picture() { return canvas; }
    std::string missing;

private:
    // The stored picture (PNG or WebP) as a Cairo surface, premultiplied as Cairo keeps it.
    static cairo_surface_t* Surface(const fs::path& file) {
        // Null when the file cannot be read; otherwise the caller owns the surface and has to
        // destroy it.
        const std::optional<RgbaPicture> p = ReadStoredPicture(file);
        if (!p) return nullptr;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p->width, p->height);
        unsigned char* data = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < p->height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < p->width; ++x) {
                const uint8_t* s = &p->rgba[(static_cast<size_t>(y) * p->width + x) * 4];
                // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
                // 100.
                auto pre = [a = s[3]](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
                row[x] = uint32_t(s[3]) << 24 | pre(s[0]) << 16 | pre(s[1]) << 8 | pre(s[2]);
            }
        }
        // Cairo has to be told that the pixels were changed behind its back before the surface is
        // used.
        cairo_surface_mark_dirty(img);
        return img;
    }
    // "Resources/Nails/2/Highlight.png" may be kept once under another path; its store's manifest says.
    fs::path Stored(const std::string& file) {
        const fs::path own = root / file;
        const size_t slash = file.find('/');
        std::error_code ec;
        // A file under its own name wins over the manifest. When neither has it, the path comes
        // back unchanged, and the failed load makes Put report the requested name.
        if (fs::exists(own, ec) || slash == std::string::npos) return own;
        const std::string store = file.substr(0, slash), inStore = file.substr(slash + 1);
        if (!manifests.count(store)) {
            std::ifstream in(root / store / "manifest.json");
            // Parsed once per store and scene. With exceptions off, an absent or broken manifest
            // yields a value that is not an object, so the lookup below falls back to the plain
            // path.
            manifests[store] = nlohmann::json::parse(in, nullptr, false);
        }
        const nlohmann::json& aliases = manifests[store].is_object() ? manifests[store]["aliases"] : nlohmann::json();
        if (!aliases.is_object() || !aliases.contains(inStore) || !aliases[inStore].is_string()) return own;
        return root / store / aliases[inStore].get<std::string>();
    }

    fs::path root;
    Canvas canvas;
    std::map<std::string, nlohmann::json> manifests;
};

}  // namespace

bool WritePreviews(const fs::path& contentRoot, const fs::path& sheetDir, std::string& error) {
    const Vec2 handAt = HAND_FRAME_CENTRE;
    struct Shot {
        int shape, body, colour, step;
    };
    const Shot shots[] = {{1, 1, 1, 0}, {2, 2, 3, 1}, {3, 3, 5, 2}, {4, 4, 10, 3},
                          {5, 1, 2, 3}, {6, 2, 7, 4}, {7, 3, 12, 5}};
    // Seven shots of 270 by 480, which is 1080 by 1920 at a quarter; adding a shot means widening
    // the sheet.
    Canvas sheet(7 * 270, 480);
    for (size_t k = 0; k < std::size(shots); ++k) {
        const Shot& s = shots[k];
        Scene scene(contentRoot);
        const std::string body = "StreamingAssets/Hand/" + std::to_string(s.body);
        const std::string nails = "Resources/Nails/" + std::to_string(s.shape) + "/Normal/";
        const Color tint = Catalogue::NormalPowder(s.colour);
        scene.Put(body + "/Finger.png", handAt);
        switch (s.step) {
            case 0: scene.Put(body + "/BaseNail.png", {0, 0}); break;
            case 1:
                scene.Put("StreamingAssets/FullForms/2.png", {0, 0});
                scene.Put(nails + "Uncut.png", {0, 0}, 0, &tint);
                scene.Put("Resources/Forms/2/Surface.png", {0, 0});
                scene.Put(body + "/BaseNail.png", {0, 0});
                scene.Put("Resources/Nails/" + std::to_string(s.shape) + "/Forms/2/Border.png", {0, 0});
                break;
            case 2: {
                scene.Put(nails + "File_2.png", {0, 0}, 0, &tint);
                const FileStroke st = FileStrokeOf(2, s.shape);
                scene.Put("Resources/Files/3.png", st.beginPos, st.angleDeg);
                break;
            }
            case 3: {
                scene.Put(nails + "Cut.png", {0, 0}, 0, &tint);
                // Multiplying by white leaves the stencil's colours as they are.
                const Color white(1, 1, 1, 1);
                scene.Put("Resources/Stencils/" + std::to_string(s.shape * 3) + "/Stencil.png", {0, 0}, 0, &white);
                break;
            }
            case 4:
                scene.Put(nails + "Cut.png", {0, 0}, 0, &tint);
                for (int i = 0; i < NAILS; ++i)
                    scene.Put(
                        "Resources/Accessories/" + std::to_string(1 + i * 3) + "/" + std::to_string(1 + i * 3) + ".png",
                        NailCentre(i));
                break;
            default:
                scene.Put("StreamingAssets/Stencils/7/Base.png", {0, 0});
                scene.Put("StreamingAssets/Stencils/7/Paint.png", {0, 0}, 0, &tint);
                break;
        }
        scene.Put("Resources/Nails/" + std::to_string(s.shape) + "/Highlight.png", {0, 0});
        // Steps 0 and 1 go without this border; step 1 has drawn the form's own instead.
        if (s.step >= 2) scene.Put("Resources/Nails/" + std::to_string(s.shape) + "/Border.png", {0, 0});
        if (!scene.missing.empty()) {
            error = "preview: missing " + scene.missing;
            return false;
        }
        const Canvas::Pixels p = scene.Picture().Thumbnail(480);
        // The surface wraps the thumbnail's pixels without copying them, so `p` has to stay alive
        // while it is painted. The stride of width * 4 takes the rows to be packed without gaps.
        cairo_surface_t* img =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argb.data())),
                                                CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
        cairo_set_source_surface(sheet.Cr(), img, static_cast<double>(k) * 270, 0);
        cairo_paint(sheet.Cr());
        cairo_surface_destroy(img);
    }
    if (!sheet.SavePng(sheetDir / "Preview.png")) {
        error = "could not write " + (sheetDir / "Preview.png").string();
        return false;
    }
    return true;
}

}  // namespace Artgen
