// Scene-wide lookups by type: first-active stays flat as the scene grows, and
// all-of-type grows with the number found, not with the number of objects.
#include "Runtime/Core/Host.h"

#include <benchmark/benchmark.h>

namespace {

class Rare final : public rt::Component {};
class Common final : public rt::Component {};

void Populate(rt::Host& host, int objects) {
    for (int i = 0; i < objects; ++i) {
        auto& o = host.scene().CreateObject("o");
        o.AddComponent<Common>();
        if (i % 100 == 50)
            o.AddComponent<Rare>();
    }
}

void BM_FindFirst(benchmark::State& state) {
    rt::Host host;
    Populate(host, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(host.scene().FindFirst<Rare>());
    state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_FindAllRare(benchmark::State& state) {
    rt::Host host;
    Populate(host, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(host.scene().FindAll<Rare>());
    state.counters["found"] = static_cast<double>(host.scene().FindAll<Rare>().size());
}

void BM_FindAllFixedCountInGrowingScene(benchmark::State& state) {
    // 10 matches whatever the scene size: the cost must not follow the object count.
    rt::Host host;
    for (int i = 0; i < 10; ++i)
        host.scene().CreateObject("r").AddComponent<Rare>();
    for (int i = 0; i < state.range(0); ++i)
        host.scene().CreateObject("o").AddComponent<Common>();
    for (auto _ : state)
        benchmark::DoNotOptimize(host.scene().FindAll<Rare>());
}

} // namespace

BENCHMARK(BM_FindFirst)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FindAllRare)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FindAllFixedCountInGrowingScene)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
