#include <benchmark/benchmark.h>

#include <string>

#include "tools/SimRoll.h"

namespace {

using vellary::tools::SimRoll;
using vellary::tools::SimSettings;
using vellary::tools::SimThrow;

SimSettings LaneSettings(bool stopWhenAsleep, bool compoundPins, bool reuseWorld) {
    SimSettings s;
    s.lanePath = std::string(VELLARY_SOURCE_DIR) + "/scenes/Lane.json";
    s.stopWhenAsleep = stopWhenAsleep;
    s.pin.compound = compoundPins;
    s.reuseWorld = reuseWorld;
    return s;
}

// One roll as the sim tool runs it: rack, 2 s of aiming while the pins land, launch and the
// 8 s roll through the lane's roll driver, on one world reused roll after roll (or a fresh
// world each roll); the throws cycle over a few directions and powers.
void RollOnce(benchmark::State& state, bool stopWhenAsleep, bool compoundPins = true,
              bool reuseWorld = true) {
    const SimRoll sim(LaneSettings(stopWhenAsleep, compoundPins, reuseWorld));
    const auto lane = sim.MakeLane();
    const SimThrow shots[] = {{0.5f, 0.5f, 0.5f, false},
                              {0.5f, 0.45f, 1.0f, false},
                              {0.2f, 0.78f, 0.25f, false},
                              {0.5f, 0.1f, 0.75f, false}};
    std::size_t i = 0;
    double simulated = 0;
    for (auto _ : state) {
        const auto result = lane->Roll(shots[i++ % 4]);
        simulated += result.simulatedSeconds;
        benchmark::DoNotOptimize(result.stateHash);
    }
    state.counters["rolls/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.counters["game s/s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_LaneRoll(benchmark::State& state) {
    RollOnce(state, true);
}
void BM_LaneRollToTheEnd(benchmark::State& state) {
    RollOnce(state, false);
}

// The same rolls building the world and the lane's pieces afresh each roll.
void BM_LaneRollFreshWorld(benchmark::State& state) {
    RollOnce(state, true, true, false);
}

// The same rolls with pins that collide as the turned hull, for comparison.
void BM_LaneRollHullPins(benchmark::State& state) {
    RollOnce(state, true, false);
}

BENCHMARK(BM_LaneRoll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaneRollFreshWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaneRollHullPins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaneRollToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
