// contact_sheet: lays the PNG pictures of a folder out as one small montage, in file-name order, so
// the screenshots of an autoplayed run can be looked over at a glance.
// Usage: contact_sheet DIR OUT.png [--columns N] [--thumb-width PIXELS]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

namespace {
// Status 2 marks a wrong command line; failures with the pictures themselves return 1.
int Usage() {
    std::fprintf(stderr, "usage: contact_sheet DIR OUT.png [--columns N] [--thumb-width PIXELS]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::filesystem::path dir = argv[1];
    const std::string out = argv[2];
    int columns = 8, thumbWidth = 135;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        // atoi gives 0 for text that is not a number, so this refuses such text along with zero
        // and negative values.
        if (value <= 0) return Usage();
        if (flag == "--columns")
            columns = value;
        else if (flag == "--thumb-width")
            thumbWidth = value;
        else
            return Usage();
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and is reported below together with an empty one.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "contact_sheet: no pictures in %s\n", dir.c_str());
        return 1;
    }
    // Names compare as text, so shot10.png comes before shot2.png unless the numbers are padded
    // with zeros.
    std::sort(files.begin(), files.end());
    constexpr int GAP = 6;
    // Multiplying first keeps the integer division exact enough: 135 gives 240. Every picture is
    // resized to this shape, whatever its own proportions.
    const int thumbHeight = thumbWidth * 1920 / 1080;
    // Rounded up, so a part-filled last row gets its space: 17 pictures in 8 columns need 3 rows.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    // Fewer pictures than columns make a narrower sheet.
    const int cols = std::min(columns, static_cast<int>(files.size()));
    // One gap leads and one follows each cell: 8 columns of 135 give 6 + 8 * 141 = 1134 pixels.
    Engine::Image sheet(GAP + cols * (thumbWidth + GAP), GAP + rows * (thumbHeight + GAP));
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.SetPixel(x, y, {250, 244, 247, 255});
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<Engine::Image> picture = Engine::Image::Load(files[i].string());
        // One unreadable picture ends the run before anything is saved.
        if (!picture) {
            std::fprintf(stderr, "contact_sheet: %s cannot be read\n", files[i].c_str());
            return 1;
        }
        const Engine::Image thumb = picture->Resized(thumbWidth, thumbHeight);
        // Cells fill row by row: index 10 in 8 columns lands in column 2 of row 1, at left 288 and
        // top 252 for the default width.
        const int left = GAP + static_cast<int>(i % static_cast<std::size_t>(columns)) * (thumbWidth + GAP);
        const int top = GAP + static_cast<int>(i / static_cast<std::size_t>(columns)) * (thumbHeight + GAP);
        for (int y = 0; y < thumbHeight; ++y)
            for (int x = 0; x < thumbWidth; ++x) sheet.SetPixel(left + x, top + y, thumb.GetPixel(x, y));
    }
    if (!sheet.SavePng(out)) {
        std::fprintf(stderr, "contact_sheet: %s cannot be written\n", out.c_str());
        return 1;
    }
    std::printf("%zu pictures, %d x %d, in %s\n", files.size(), sheet.width(), sheet.height(), out.c_str());
    return 0;
}
