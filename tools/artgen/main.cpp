// artgen: draws every picture and writes every generated data asset of the game into the two content
// stores. Usage: artgen --out DIR [--contact-sheets DIR] [--jobs N]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/artgen/Generators.h"
#include "tools/artgen/Output.h"
#include "tools/artgen/Preview.h"

#ifdef ARTGEN_HAS_SOUNDS
#include "tools/artgen/sound/SoundGen.h"
#endif

namespace {

// Hands back 2 so that main can return it directly; a run that fails while making assets exits
// with 1 instead.
int Usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--contact-sheets DIR] [--jobs N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir, sheetDir;
    // hardware_concurrency may report 0 when the count is unknown, hence the floor of one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    // Each flag takes the following argument through `++i`, so a repeated flag keeps its last
    // value. `--jobs 0` and `--jobs abc` both give 1, because atoi turns such text into 0.
    for (int i = 1; i < argc; ++i) {
        // False for the last argument: with `artgen --out`, argc is 2 and i is 1, so the flag
        // matches no branch and ends in Usage.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue)
            outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--contact-sheets") && hasValue)
            sheetDir = argv[++i];
        else if (!std::strcmp(argv[i], "--jobs") && hasValue)
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else
            return Usage();
    }
    if (outDir.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    Artgen::Output out(outDir);
    out.KeepThumbnails(!sheetDir.empty());
    Artgen::AddHands(out);
    Artgen::AddNails(out);
    Artgen::AddColors(out);
    Artgen::AddTools(out);
    Artgen::AddStencils(out);
    Artgen::AddAccessories(out);
    Artgen::AddMarbles(out);
    Artgen::AddStationArt(out);
    Artgen::AddParlour(out);
    Artgen::AddFurnitureShop(out);
    Artgen::AddFigures(out);
    Artgen::AddUi(out);
    Artgen::AddUiScreens(out);
    Artgen::AddProgressionArt(out);
    out.RunJobs(jobs);
    // RunJobs returns nothing used here, so failure is read from Error(), where an empty string
    // means success. Stopping now skips the sounds and sheets.
    if (const std::string error = out.Error(); !error.empty()) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
#ifdef ARTGEN_HAS_SOUNDS
    std::string soundError;
    if (!Artgen::GenerateSounds(outDir / "Resources", soundError)) {
        std::fprintf(stderr, "artgen: sounds: %s\n", soundError.c_str());
        return 1;
    }
#endif
    if (!sheetDir.empty()) {
        std::string error;
        // The `||` stops at the first failure, so `error` is printed before WritePreviews could
        // touch it.
        if (!out.WriteContactSheets(sheetDir, error) || !Artgen::WritePreviews(outDir, sheetDir, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    // Covers the sounds and contact sheets too, when they are made.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu files (%zu more pictures kept once under another path) in %.2f s on %u thread(s)\n",
                out.FileCount(), out.AliasCount(), seconds, jobs);
    return 0;
}
