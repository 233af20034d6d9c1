// One frame of the engine core with many behaviours and running tweens: the per-frame overhead the
// game pays before it draws anything.
#include <benchmark/benchmark.h>

#include "engine/app/CoreHooks.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tween.h"

namespace {
// The behaviour half of the load: each Update adds 1 to the angle and writes the transform, so
// every item costs one virtual call and one rotation write per frame on top of its tween.
class Spinner : public Engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        transform()->SetLocalEulerAngles({0, 0, angle});
    }
};

void BM_FrameWithBehavioursAndTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The library may call this function several times while it settles on an iteration count, so
    // each call resets the engine state before building its tree and again after timing.
    Engine::ResetEngineState();
    Engine::FrameLoop loop(Engine::Clock::Virtual());
    Engine::InstallCoreHooks(loop);
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Item", root->transform());
        go->AddComponent<Spinner>();
        Engine::Tween::LocalMove(go->transform(), {5, 5, 0}, 2.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) loop.RunFrame();
    // One item is one object for one frame: 500 iterations with an Arg of 1000 report 500,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
    Engine::ResetEngineState();
}
BENCHMARK(BM_FrameWithBehavioursAndTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
