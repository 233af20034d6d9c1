// Loading (parsing and checking) a template of many objects: the cost a screen's first spawn pays,
// once, before its template is cached.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/template/TemplateStore.h"

namespace {

// A screen-like tree: `count` panels, each with a rectangle transform, a camera-free sprite and a
// child, written across lines as the authored templates are.
std::string ScreenTemplate(int count) {
    std::string text = "{\n  \"name\": \"Screen\",\n  \"rectTransform\": {},\n  \"children\": [\n";
    for (int i = 0; i < count; ++i) {
        text += std::string(i ? ",\n" : "") + "    {\"name\": \"Panel" + std::to_string(i) +
                "\", \"active\": true,\n     \"transform\": {\"localPosition\": [" + std::to_string(i) +
                ", 2, 0]},\n     \"components\": [{\"type\": \"SpriteRenderer\", \"fields\": "
                "{\"sortingOrder\": " +
                std::to_string(i) + ", \"color\": \"#FFEEDDFF\"}}],\n     \"children\": [{\"name\": \"Label\"}]}";
    }
    return text + "\n  ]\n}\n";
}

void BM_LoadTemplate(benchmark::State& state) {
    Engine::RegisterEngineComponents();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pinaveli-template-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Screen.json") << ScreenTemplate(static_cast<int>(state.range(0)));
    Engine::TemplateStore& store = Engine::TemplateStore::Get();
    store.SetRoot(folder);
    for (auto _ : state) {
        store.ClearCache();
        if (!store.Load("Screen")) state.SkipWithError("the template did not load");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadTemplate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
