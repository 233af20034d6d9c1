// The cost of one committed preference write on the SQLite store, the price every setter of the
// game's data manager pays on the main thread. Needs engine_platform only.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace {

struct BenchFolder {
    BenchFolder() {
        path = std::filesystem::temp_directory_path() / ("pinaveli-prefs-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// A store with as many keys as a player's store has after some days of play.
std::unique_ptr<Engine::PreferenceStore> OpenFilledStore(const BenchFolder& folder) {
    auto store = Engine::PreferenceStore::OpenSqlite(folder.path / "prefs.db");
    for (int i = 0; i < 100; ++i) store->SetInt("CHECK_UNLOCKED_FORM_ID_PINAVELI_" + std::to_string(i), 1);
    return store;
}

void BM_SetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilledStore(folder);
    int money = 0;
    for (auto _ : state) store->SetInt("PLAYER_MONEY_PINAVELI", ++money);
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilledStore(folder);
    const std::string lists[] = {"1_2_10_3_4_5_6", "2_10_3_4_5_6", "10_3_4_5_6"};
    int i = 0;
    for (auto _ : state) store->SetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", lists[i++ % 3]);
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilledStore(folder);
    store->SetInt("PLAYER_MONEY_PINAVELI", 1250);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("PLAYER_MONEY_PINAVELI"));
}
BENCHMARK(BM_GetInt);

// Start-up: opening a store of 100 keys (checks, WAL switch, loading every row).
void BM_Open(benchmark::State& state) {
    BenchFolder folder;
    OpenFilledStore(folder);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::PreferenceStore::OpenSqlite(folder.path / "prefs.db"));
}
BENCHMARK(BM_Open);

}  // namespace

BENCHMARK_MAIN();
