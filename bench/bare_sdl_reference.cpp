// The yardstick for the game's own figures: the loading screen's pictures (same files, places, sizes
// and blending) drawn with nothing but SDL_Renderer at 1080 x 1920, headless through the same
// offscreen driver. No engine code is linked, so the difference is what our layer costs.
//
//   bare_sdl_reference [--frames N] [--content DIR]
//
// Draws N frames (default 1: start, one frame, quit), waiting for the GPU inside every frame, then
// prints one JSON object: frames, median and 95th percentile frame time (wall and CPU of the main
// thread), the wall-clock time the first frame was finished (to hold against the launch time), and
// peak resident memory.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

long long PeakRssBytes() {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%lld", &kb);
    std::fclose(file);
    return kb < 0 ? -1 : kb * 1024;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(p * static_cast<double>(values.size()))));
    return values[std::min(values.size(), rank) - 1];
}

SDL_Texture* LoadPicture(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        std::fprintf(stderr, "bare_sdl_reference: cannot load %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1;
    std::string content = PINAVELI_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bare_sdl_reference [--frames N] [--content DIR]\n");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_sdl_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("reference", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_reference: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

    const std::string resources = content + "/Resources/";
    SDL_Texture* background = LoadPicture(renderer, resources + "UI/Loading/Background.png");
    SDL_Texture* logo = LoadPicture(renderer, resources + "UI/Loading/Logo.png");
    TTF_Font* font = TTF_OpenFont((resources + "Fonts/Comfortaa-Regular.ttf").c_str(), 64);
    SDL_Texture* caption = nullptr;
    int captionW = 0, captionH = 0;
    if (font) {
        if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "LOADING...", SDL_Color{0xC4, 0x62, 0x8F, 0xFF})) {
            captionW = text->w;
            captionH = text->h;
            caption = SDL_CreateTextureFromSurface(renderer, text);
            SDL_FreeSurface(text);
        }
    }
    if (!background || !logo || !caption) return 1;

    // The loading screen in SDL's top-left space: the canvas is the screen at the reference size.
    const SDL_Rect logoRect{540 - 450, HEIGHT - (960 + 260) - 210, 900, 420};
    const SDL_Rect captionBox{540 - 152, HEIGHT - 340 - 55, 520, 110};
    const SDL_Rect captionRect{captionBox.x, captionBox.y + (captionBox.h - captionH) / 2, captionW, captionH};

    std::vector<double> wall, cpu;
    wall.reserve(static_cast<std::size_t>(frames));
    cpu.reserve(static_cast<std::size_t>(frames));
    double firstFrameAt = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
        SDL_SetRenderDrawColor(renderer, 0xFB, 0xE3, 0xEE, 0xFF);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0xF6, 0xE2, 0xF2, 0xFF);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        SDL_RenderCopy(renderer, logo, nullptr, &logoRect);
        SDL_RenderCopy(renderer, caption, nullptr, &captionRect);
        SDL_RenderPresent(renderer);
        if (glFinish) glFinish();
        wall.push_back((WallSeconds() - wall0) * 1000.0);
        cpu.push_back((CpuSeconds() - cpu0) * 1000.0);
        if (frame == 0) firstFrameAt = UnixSeconds();
    }
    std::printf(
        "{\"frames\": %d, \"wallMs\": {\"median\": %.3f, \"p95\": %.3f}, "
        "\"cpuMs\": {\"median\": %.3f, \"p95\": %.3f}, \"firstFrameAtUnixSeconds\": %.6f, "
        "\"peakRssBytes\": %lld}\n",
        frames, Percentile(wall, 0.5), Percentile(wall, 0.95), Percentile(cpu, 0.5), Percentile(cpu, 0.95),
        firstFrameAt, PeakRssBytes());
    SDL_DestroyTexture(caption);
    SDL_DestroyTexture(logo);
    SDL_DestroyTexture(background);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
