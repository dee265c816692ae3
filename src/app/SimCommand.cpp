#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/OptionTable.h"
#include "app/SimHeatMap.h"
#include "app/SimRoll.h"
#include "host/core/ContentPaths.h"
#include "lane/Wind.h"

namespace vellary::app {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  vellary sim [--spin S | --wind S] [--direction D] [--power P] [--second-roll] [--json]\n"
    "  vellary sim --grid [--spin S] [--steps N] --out FILE.csv [--png FILE.png]\n"
    "  vellary sim --bench N [--spin S] [--direction D --power P]  (one throw, else the grid)\n"
    "meters: spin, direction and power as the meters give them (0-1; from -10 to 10 rolled as\n"
    "given). --steps N: 2-101 (21); --bench N: 1-100000 rolls.\n"
    "Tuning: --lane FILE, --substeps N (1-64), --segments N (3-64, pin hull), --ring-tolerance\n"
    "UNITS (0-1, pin hull), --hull (pin of the turned outline, dearer), --iterations N (1-1000,\n"
    "solver), --aim SECONDS (0-60), --sleep-time SECONDS (0-10), --sleep-speed UNITS_PER_S\n"
    "(0-10), --no-sleep, --full (no early stop when every body sleeps).\n";

struct Options {
    SimThrow shot;
    bool json = false;
    bool grid = false;
    int steps = 21;
    std::string out, png;
    int bench = 0;
    bool aimed = false;  // --direction or --power given: the bench throws that one throw
    SimSettings settings;
};

// The command line into o; nothing when the roll should run, else the exit code (the message
// or the usage printed).
std::optional<int> Parse(const Args& args, Options& o) {
    o.settings.lanePath = host::ContentRoot() + "/scenes/Lane.json";
    host::PhysicsDef& physics = o.settings.physics;
    bool hull = false, noSleep = false, full = false;
    OptionTable table("vellary sim", kUsage);
    table.Number("--spin", o.shot.spin, -kMostMeterValue, kMostMeterValue)
        .Alias("--wind")
        .Number("--direction", o.shot.direction, -kMostMeterValue, kMostMeterValue)
        .Then([&] { o.aimed = true; })
        .Number("--power", o.shot.power, -kMostMeterValue, kMostMeterValue)
        .Then([&] { o.aimed = true; })
        .Flag("--second-roll", o.shot.secondRoll)
        .Flag("--json", o.json)
        .Flag("--grid", o.grid)
        .Whole("--steps", o.steps, 2, 101)
        .Text("--out", o.out, "a file name")
        .Text("--png", o.png, "a file name")
        .Whole("--bench", o.bench, 1, 100000)
        .Text("--lane", o.settings.lanePath, "a file name")
        .Whole("--substeps", physics.substepsPerTick, 1, 64)
        .Number("--aim", o.settings.aimSeconds, 0, 60)
        .Whole("--iterations", physics.solverIterations, 1, 1000)
        .Whole("--segments", o.settings.pin.segments, 3, 64)
        .Flag("--hull", hull)
        .Number("--ring-tolerance", o.settings.pin.ringTolerance, 0, 1)
        .Number("--sleep-time", physics.sleepTime, 0, 10)
        .Number("--sleep-speed", physics.linearSleepSpeed, 0, 10)
        .Then([&] { physics.angularSleepSpeed = physics.linearSleepSpeed * 2; })
        .Flag("--no-sleep", noSleep)
        .Flag("--full", full);
    if (auto stop = table.Parse(args)) return stop;
    if (hull) o.settings.pin.compound = false;
    if (noSleep) physics.sleeping = false;
    if (full) o.settings.stopWhenAsleep = false;
    if (o.grid && o.out.empty()) {
        std::fprintf(stderr, "vellary sim: --grid needs --out FILE.csv\n%s", kUsage);
        return kBadCommandLine;
    }
    return std::nullopt;
}

int RunOne(const SimRoll& sim, const Options& o) {
    const SimResult r = sim.Roll(o.shot);
    if (o.json) {
        std::string standing;
        for (int k = 0; k < 10; ++k)
            standing += std::string(k ? "," : "") + (r.standing[k] ? "true" : "false");
        std::printf(
            "{\"pins_down\":%d,\"standing\":[%s],\"first_roll\":%d,\"wind\":%g,"
            "\"state_hash\":\"%016llx\"}\n",
            r.pinsDown, standing.c_str(), r.firstRollDown, lane::WindFromSpin(o.shot.spin),
            static_cast<unsigned long long>(r.stateHash));
        return 0;
    }
    std::string down, up;
    for (int k = 0; k < 10; ++k)
        (r.standing[k] ? up : down) += " " + std::to_string(k);
    std::printf("wind %g, direction %g, power %g%s\n", lane::WindFromSpin(o.shot.spin),
                o.shot.direction, o.shot.power, o.shot.secondRoll ? ", two rolls" : "");
    if (o.shot.secondRoll) std::printf("first roll: %d down\n", r.firstRollDown);
    std::printf("pins down: %d\ndown:%s\nstanding:%s\n", r.pinsDown,
                down.empty() ? " none" : down.c_str(), up.empty() ? " none" : up.c_str());
    return 0;
}

float GridValue(int i, int steps) {
    return static_cast<float>(i) / static_cast<float>(steps - 1);
}

int RunGrid(const SimRoll& sim, const Options& o) {
    std::FILE* csv = std::fopen(o.out.c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::fprintf(csv, "direction,power,pins_down\n");
    std::vector<std::vector<int>> map(o.steps, std::vector<int>(o.steps, 0));
    int strikes = 0, total = 0, nine = 0;
    for (int d = 0; d < o.steps; ++d) {
        for (int p = 0; p < o.steps; ++p) {
            SimThrow shot = o.shot;
            shot.direction = GridValue(d, o.steps);
            shot.power = GridValue(p, o.steps);
            const int down = sim.Roll(shot).pinsDown;
            map[d][p] = down;
            std::fprintf(csv, "%g,%g,%d\n", shot.direction, shot.power, down);
            strikes += down == 10;
            nine += down >= 9;
            total += down;
        }
    }
    std::fclose(csv);
    const int n = o.steps * o.steps;
    std::printf(
        "spin %g (wind %g): %d rolls, strikes %d (%.1f %%), nine or more %.1f %%, mean %.2f pins\n",
        o.shot.spin, lane::WindFromSpin(o.shot.spin), n, strikes, 100.0 * strikes / n,
        100.0 * nine / n, static_cast<double>(total) / n);
    if (!o.png.empty() && !WriteHeatMap(o.png, map)) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", o.png.c_str());
        return 1;
    }
    return 0;
}

int RunBench(const SimRoll& sim, const Options& o) {
    const int side = std::max(2, static_cast<int>(std::ceil(std::sqrt(o.bench))));
    double simulated = 0, rollCpu = 0;
    const std::clock_t cpuStart = std::clock();
    std::int64_t ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < o.bench; ++i) {
        SimThrow shot = o.shot;
        if (!o.aimed) {
            shot.direction = GridValue(i % side, side);
            shot.power = GridValue((i / side) % side, side);
        }
        const SimResult r = sim.Roll(shot);
        simulated += r.simulatedSeconds;
        rollCpu += r.rollCpuSeconds;
        ticks += r.ticks;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf(
        "%d rolls: %.3f s of processor time (%.3f s wall): %.1f rolls/s on one core, %.2f ms "
        "per roll (rack, %.1f s aim and the 8 s roll)\n",
        o.bench, cpu, wall, o.bench / cpu, cpu / o.bench * 1000, o.settings.aimSeconds);
    std::printf(
        "simulated-to-processor time: %.0f x counting 8 s per roll; %.1f s simulated per "
        "roll (early stop included), %.1f ticks\n",
        8.0 * o.bench / cpu, simulated / o.bench, static_cast<double>(ticks) / o.bench);
    std::printf(
        "the 8 s roll alone (launch to count, the rack already standing): %.2f ms, %.0f x "
        "real time\n",
        rollCpu / o.bench * 1000, 8.0 * o.bench / rollCpu);
    return 0;
}

}  // namespace

int RunSim(const Args& args) {
    Options o;
    if (auto stop = Parse(args, o)) return *stop;
    SimRoll sim(o.settings);
    std::string error;
    if (!sim.Ready(error)) {
        std::fprintf(stderr, "vellary sim: %s\n", error.c_str());
        return 1;
    }
    if (o.bench > 0) return RunBench(sim, o);
    if (o.grid) return RunGrid(sim, o);
    return RunOne(sim, o);
}

}  // namespace vellary::app
