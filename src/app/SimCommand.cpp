/*
 * Runs lane simulations from the command line and prints or writes their figures. Parse fills one
 * Options, RunSim builds one SimRoll from its settings, and a single mode then uses it: a skill
 * study, a benchmark, a grid of throws or one throw. The grid and the skill study spread their
 * rolls over threads through SimBatch, while the benchmark stays on one lane so that its timings
 * describe one core. The exit code is 2 for a bad command line, 1 when the simulation is not ready
 * or a file cannot be opened or written, and 0 otherwise.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/SimBatch.h"
#include "app/SimHeatMap.h"
#include "app/SimRoll.h"
#include "app/SimSkill.h"
#include "host/core/ContentPaths.h"
#include "lane/Wind.h"

namespace vellary::app {

using lane::kPinCount;
using lane::WindFromSpin;

namespace {

// Goes to stdout for --help and to stderr after an unknown option. It repeats defaults held in
// Options, such as 200 rolls and seed 1, so a change there needs the same change here.
constexpr const char* kUsage =
    "usage:\n"
    "  vellary sim [--spin S | --wind S] [--direction D] [--power P] [--second-roll] [--json]\n"
    "      --json: pins_down, standing, first_roll, wind, lying, on_deck, state_hash, and pins:\n"
    "      ten {position [x, y, z], tilt (degrees from vertical)} in rack order, at the count\n"
    "  vellary sim --grid [--spin S] [--steps N] [--threads N] --out FILE.csv [--png FILE.png]\n"
    "      CSV rows: direction, power, pins_down, lying (downed pins tilted past 45 degrees),\n"
    "      on_deck (downed pins resting on the lane, not in the pit or a gutter)\n"
    "  vellary sim --bench N [--spin S] [--direction D --power P]  (one throw, else the grid)\n"
    "  vellary sim --skill SIGMA|uniform [--rolls N] [--seed S] [--threads N] [--json]\n"
    "      [--spin S] [--direction D --power P] [--aim-throws N]\n"
    "skill: a thrower whose three meter values land around an aim with a normal error of\n"
    "SIGMA (held to 0-1), for the spins 0.1, 0.3, 0.5, 0.7 and 0.9 (or --spin S alone). The aim\n"
    "of each spin is searched: exact throws on a 41 x 9 grid of direction x power, each cell\n"
    "scored by the strikes and pins of its 3 x 3 neighbourhood; 3 x 3 aims half a step apart\n"
    "around each of the best 4 cells, then around the best aim a quarter and an eighth of a\n"
    "step apart, each aim scored by the strikes of --aim-throws (24) throws jittered with\n"
    "SIGMA, the same jitters for every aim (about 1,600 rolls a spin). --direction and --power\n"
    "fix the aim instead. Then N rolls (200) a spin: strike share, mean pins, split share (head\n"
    "pin down and the pins left in two or more groups) and the most common leaves. uniform: N\n"
    "rolls with every meter uniform at random. Seeded (--seed, 1): the same command prints the\n"
    "same figures on any thread count.\n"
    "meters: spin, direction and power as the meters give them (0-1; beyond is simulated as\n"
    "given). Tuning: --lane FILE, --substeps N, --segments N (pin hull), --ring-tolerance UNITS\n"
    "(pin hull), --hull (pin of the turned outline, dearer), --iterations N (solver),\n"
    "--aim SECONDS, --sleep-time SECONDS, --sleep-speed UNITS_PER_S, --no-sleep, --full (no\n"
    "early stop when every body sleeps), --fresh-world (build the world and the lane's pieces\n"
    "again each roll rather than clearing the balls and pins off one world).\n";

struct Options {
    SimThrow shot;
    bool json = false;
    bool grid = false;
    // Points along one side of the grid: 21 gives 441 throws, 0.05 apart in direction and in
    // power.
    int steps = 21;
    std::string out, png;
    // Zero means no benchmark was asked for. ParseCount refuses 0, so a given --bench is at least
    // 1.
    int bench = 0;
    // Also tells RunSkill to use the given aim instead of searching. When one of the two options
    // is given, the other value keeps its SimThrow default.
    bool aimed = false;  // --direction or --power given: the bench throws that one throw
    bool spinGiven = false;
    bool skill = false;
    bool uniform = false;  // --skill uniform: a careless thrower
    float sigma = 0;
    int rolls = 200;
    std::uint64_t seed = 1;
    int threads = 0;  // one a processor core
    SkillSearch search;
    SimSettings settings;
};

// Accepts text only when strtof consumes it to the end, so "0.5x" is refused. The finite check
// turns away "nan", "inf" and numbers too large for a float.
std::optional<float> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads through ParseNumber, so "1e3" is a valid 1000 while "2.5" and "0" are refused. The cap of
// 100000 lies well inside the range where a float holds whole numbers exactly, so the cast loses
// nothing.
std::optional<int> ParseCount(const std::string& text) {
    auto v = ParseNumber(text);
    if (!v || *v < 1 || *v != std::floor(*v) || *v > 100000) return std::nullopt;
    return static_cast<int>(*v);
}

// False (message printed) on a bad command line.
bool Parse(const Args& args, Options& o) {
    // Set before the loop so that --lane can replace it.
    o.settings.lanePath = host::ContentRoot() + "/scenes/Lane.json";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the option before value() moves i on, so the messages below still name the
        // option and not its value.
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "vellary sim: %s needs a value\n", a.c_str());
                return nullptr;
            }
            // Takes the next argument whatever it looks like, which is what lets a negative number
            // such as --direction -0.2 through. Moving i here keeps the loop from reading the
            // value as an option.
            return &args[++i];
        };
        auto number = [&](float& out) {
            const std::string* v = value();
            if (!v) return false;
            auto n = ParseNumber(*v);
            if (!n) {
                std::fprintf(stderr, "vellary sim: %s expects a number, not \"%s\"\n", a.c_str(),
                             v->c_str());
                return false;
            }
            out = *n;
            return true;
        };
        auto count = [&](int& out) {
            const std::string* v = value();
            if (!v) return false;
            auto n = ParseCount(*v);
            if (!n) {
                std::fprintf(stderr,
                             "vellary sim: %s expects a whole number of at least 1, not \"%s\"\n",
                             a.c_str(), v->c_str());
                return false;
            }
            out = *n;
            return true;
        };
        auto text = [&](std::string& out) {
            const std::string* v = value();
            if (!v) return false;
            out = *v;
            return true;
        };
        bool ok = true;
        // The comma binds looser than the assignment, so ok gets the parse result and the flag is
        // set separately. --wind is another name for --spin: both store the spin, and the wind is
        // worked out from it when needed. Further down, --sleep-speed also sets the angular limit
        // to twice the linear one, so 0.5 gives 1, and the trailing true keeps that assignment's
        // value out of ok.
        if (a == "--spin" || a == "--wind")
            ok = number(o.shot.spin), o.spinGiven = true;
        else if (a == "--direction")
            ok = number(o.shot.direction), o.aimed = true;
        else if (a == "--power")
            ok = number(o.shot.power), o.aimed = true;
        else if (a == "--second-roll")
            o.shot.secondRoll = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--grid")
            o.grid = true;
        else if (a == "--steps")
            ok = count(o.steps);
        else if (a == "--out")
            ok = text(o.out);
        else if (a == "--png")
            ok = text(o.png);
        else if (a == "--bench")
            ok = count(o.bench);
        else if (a == "--skill") {
            const std::string* v = value();
            ok = v != nullptr;
            if (ok && *v == "uniform") {
                o.uniform = true;
            } else if (ok) {
                // Both ends of the range are allowed. The message is printed here because the
                // number helper knows nothing of the range or of the word uniform.
                auto n = ParseNumber(*v);
                ok = n && *n >= 0 && *n <= 1;
                if (!ok)
                    std::fprintf(stderr,
                                 "vellary sim: --skill expects a sigma from 0 to 1 or uniform, "
                                 "not \"%s\"\n",
                                 v->c_str());
                else
                    o.sigma = *n;
            }
            o.skill = true;
        } else if (a == "--rolls")
            ok = count(o.rolls);
        else if (a == "--seed") {
            const std::string* v = value();
            ok = v != nullptr;
            if (ok) {
                // Parsed apart from the counts because a seed may be 0 and may need all 64 bits,
                // where a float is exact only up to 16777216. The check for a leading minus is
                // needed since strtoull accepts one and wraps: "-1" would become
                // 18446744073709551615.
                char* end = nullptr;
                o.seed = std::strtoull(v->c_str(), &end, 10);
                ok = !v->empty() && end == v->c_str() + v->size() && (*v)[0] != '-';
                if (!ok)
                    std::fprintf(stderr, "vellary sim: --seed expects a whole number, not \"%s\"\n",
                                 v->c_str());
            }
        } else if (a == "--threads")
            ok = count(o.threads);
        else if (a == "--aim-throws")
            ok = count(o.search.jitterThrows);
        else if (a == "--lane")
            ok = text(o.settings.lanePath);
        else if (a == "--substeps")
            ok = count(o.settings.physics.substepsPerTick);
        else if (a == "--aim")
            ok = number(o.settings.aimSeconds);
        else if (a == "--iterations")
            ok = count(o.settings.physics.solverIterations);
        else if (a == "--segments")
            ok = count(o.settings.pin.segments);
        else if (a == "--hull")
            o.settings.pin.compound = false;
        else if (a == "--ring-tolerance")
            ok = number(o.settings.pin.ringTolerance);
        else if (a == "--sleep-time")
            ok = number(o.settings.physics.sleepTime);
        else if (a == "--sleep-speed")
            ok = number(o.settings.physics.linearSleepSpeed) &&
                 ((o.settings.physics.angularSleepSpeed = o.settings.physics.linearSleepSpeed * 2),
                  true);
        else if (a == "--no-sleep")
            o.settings.physics.sleeping = false;
        else if (a == "--full")
            o.settings.stopWhenAsleep = false;
        else if (a == "--fresh-world")
            o.settings.reuseWorld = false;
        else if (a == "--help" || a == "-h") {
            // Ends the process at once, so options after --help are not looked at, though a bad
            // one before it has already stopped the parse.
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "vellary sim: unknown option \"%s\"\n%s", a.c_str(), kUsage);
            return false;
        }
        if (!ok) return false;
    }
    // Checked after the loop so that --grid and --out may come in either order. The check holds
    // even when another mode is given too and RunSim prefers that one.
    if (o.grid && o.out.empty()) {
        std::fprintf(stderr, "vellary sim: --grid needs --out FILE.csv\n");
        return false;
    }
    // GridValue divides by steps - 1, so a single step would divide by zero.
    if (o.grid && o.steps < 2) {
        std::fprintf(stderr, "vellary sim: --steps must be at least 2\n");
        return false;
    }
    return true;
}

int RunOne(const SimRoll& sim, const Options& o) {
    const SimResult r = sim.Roll(o.shot);
    if (o.json) {
        std::string standing, pins;
        for (int k = 0; k < kPinCount; ++k) {
            const SimPinEnd& e = r.pins[k];
            // snprintf cuts the text off at the buffer's size rather than writing past it.
            char pin[160];
            std::snprintf(pin, sizeof pin, "%s{\"position\":[%.4f,%.4f,%.4f],\"tilt\":%.2f}",
                          k ? "," : "", e.position.x, e.position.y, e.position.z, e.tilt);
            pins += pin;
            standing += std::string(k ? "," : "") + (r.standing[k] ? "true" : "false");
        }
        // The hash is written as a string of 16 hex digits because many JSON readers keep numbers
        // as doubles, which are exact only up to 2^53.
        std::printf(
            "{\"pins_down\":%d,\"standing\":[%s],\"first_roll\":%d,\"wind\":%g,"
            "\"lying\":%d,\"on_deck\":%d,\"pins\":[%s],\"state_hash\":\"%016llx\"}\n",
            r.pinsDown, standing.c_str(), r.firstRollDown, WindFromSpin(o.shot.spin), r.lying,
            r.onDeck, pins.c_str(), static_cast<unsigned long long>(r.stateHash));
        return 0;
    }
    // Sorts the pin indexes into two lists, each entry with a space in front. That is why the
    // formats below have no space after the colon and why " none" brings its own.
    std::string down, up;
    for (int k = 0; k < kPinCount; ++k)
        (r.standing[k] ? up : down) += " " + std::to_string(k);
    std::printf("wind %g, direction %g, power %g%s\n", lane::WindFromSpin(o.shot.spin),
                o.shot.direction, o.shot.power, o.shot.secondRoll ? ", two rolls" : "");
    if (o.shot.secondRoll) std::printf("first roll: %d down\n", r.firstRollDown);
    std::printf("pins down: %d\ndown:%s\nstanding:%s\n", r.pinsDown,
                down.empty() ? " none" : down.c_str(), up.empty() ? " none" : up.c_str());
    std::printf("%s roll: %d of the pins it downed lie, %d ended on the deck\n",
                o.shot.secondRoll ? "second" : "the", r.lying, r.onDeck);
    // Whether a pin is on the deck is mentioned only for one that is down; a pin not marked down
    // gets no ending at all.
    for (int k = 0; k < kPinCount; ++k) {
        const SimPinEnd& e = r.pins[k];
        std::printf("  pin %d at (%.2f, %.2f, %.2f), tilted %.1f deg%s\n", k, e.position.x,
                    e.position.y, e.position.z, e.tilt,
                    !e.down    ? ""
                    : e.onDeck ? ", down on the deck"
                               : ", down off the deck");
    }
    return 0;
}

// Spreads i from 0 to steps - 1 evenly over 0 to 1, both ends included: with 21 steps, 1 gives
// 0.05 and 20 gives 1. It needs at least 2 steps.
float GridValue(int i, int steps) {
    return static_cast<float>(i) / static_cast<float>(steps - 1);
}

int RunGrid(const SimRoll& sim, const Options& o) {
    // Opened before the rolls, so a path that cannot be written fails at once and not after a long
    // simulation.
    std::FILE* csv = std::fopen(o.out.c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::vector<SimThrow> shots;
    for (int d = 0; d < o.steps; ++d) {
        for (int p = 0; p < o.steps; ++p) {
            // Copies the given throw, so the spin and --second-roll hold for the whole grid while
            // direction and power are replaced.
            SimThrow shot = o.shot;
            shot.direction = GridValue(d, o.steps);
            shot.power = GridValue(p, o.steps);
            shots.push_back(shot);
        }
    }
    // Results are matched to throws by index below, so shots must keep its order and size from
    // here on.
    const auto results = SimBatch(sim, o.threads).Roll(shots);
    std::fprintf(csv, "direction,power,pins_down,lying,on_deck\n");
    HeatMap map;
    map.pinsDown.assign(o.steps, std::vector<int>(o.steps, 0));
    map.spin = o.shot.spin;
    map.wind = WindFromSpin(o.shot.spin);
    int strikes = 0, total = 0, nine = 0, lying = 0, onDeck = 0, felled = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const SimThrow& shot = shots[i];
        const SimResult& r = results[i];
        const int down = r.pinsDown;
        // Direction is the outer loop above, so the quotient is its index and the remainder is
        // that of power. With 21 steps, throw 45 is row 2, column 3: direction 0.1 and power 0.15.
        map.pinsDown[i / o.steps][i % o.steps] = down;
        std::fprintf(csv, "%g,%g,%d,%d,%d\n", shot.direction, shot.power, down, r.lying, r.onDeck);
        strikes += down == 10;
        // Counts strikes as well, so the share printed for nine or more includes them.
        nine += down >= 9;
        total += down;
        // The last roll's own pins (all of them without --second-roll).
        for (const SimPinEnd& e : r.pins)
            felled += e.down;
        lying += r.lying;
        onDeck += r.onDeck;
    }
    std::fclose(csv);
    const int n = o.steps * o.steps;
    map.strikeShare = static_cast<double>(strikes) / n;
    // The shares are of the downed pins, not of the rolls. A grid that fells nothing gives 0
    // instead of a division by zero.
    map.lyingShare = felled ? static_cast<double>(lying) / felled : 0;
    map.deckShare = felled ? static_cast<double>(onDeck) / felled : 0;
    std::printf(
        "spin %g (wind %g): %d rolls, strikes %d (%.1f %%), nine or more %.1f %%, mean %.2f pins\n"
        "of the %d pins down: %.1f %% lie, %.1f %% ended on the deck\n",
        o.shot.spin, WindFromSpin(o.shot.spin), n, strikes, 100.0 * strikes / n, 100.0 * nine / n,
        static_cast<double>(total) / n, felled, 100 * map.lyingShare, 100 * map.deckShare);
    // The CSV is closed and the summary printed by now, so a failed picture changes the exit code
    // but leaves both in place.
    if (!o.png.empty() && !WriteHeatMap(o.png, map)) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", o.png.c_str());
        return 1;
    }
    return 0;
}

int RunSkill(const SimRoll& sim, const Options& o) {
    const SimBatch batch(sim, o.threads);
    const SimSkill skill(batch);
    struct Row {
        SkillAim aim;
        SkillTally tally;
    };
    std::vector<Row> rows;
    SkillTally all;
    if (o.uniform) {
        // A uniform thrower has no aim, so the single row carries an empty one and its tally is
        // also the total. The printing below leaves that row out.
        rows.push_back({{}, skill.ThrowUniform(o.rolls, o.seed)});
        all = rows.back().tally;
    } else {
        std::vector<float> spins(kSkillSpins.begin(), kSkillSpins.end());
        // A given spin replaces the whole default list, so the study shrinks to one row.
        if (o.spinGiven) spins = {o.shot.spin};
        for (float spin : spins) {
            SkillAim aim{spin, o.shot.direction, o.shot.power};
            // The search and the final throws get the same seed, and so does each spin, which
            // makes the figures repeatable and the spins comparable.
            if (!o.aimed) aim = skill.FindAim(spin, o.sigma, o.seed, o.search);
            rows.push_back({aim, skill.Throw(aim, o.sigma, o.rolls, o.seed)});
            // Pools the raw counts rather than averaging the rows' shares: five spins of 200 rolls
            // make one total of 1000.
            all.Add(rows.back().tally);
        }
    }
    if (o.json) {
        std::string spins;
        // For the uniform thrower the list stays empty and the output has "spins":[], with the
        // figures in the outer fields.
        if (!o.uniform) {
            for (const Row& r : rows)
                spins += std::string(spins.empty() ? "" : ",") +
                         "{\"spin\":" + std::to_string(r.aim.spin) +
                         ",\"wind\":" + std::to_string(static_cast<int>(WindFromSpin(r.aim.spin))) +
                         ",\"direction\":" + std::to_string(r.aim.direction) +
                         ",\"power\":" + std::to_string(r.aim.power) +
                         ",\"rolls\":" + std::to_string(r.tally.rolls) +
                         ",\"strike_share\":" + std::to_string(r.tally.StrikeShare()) +
                         ",\"mean_pins\":" + std::to_string(r.tally.MeanPins()) +
                         ",\"split_share\":" + std::to_string(r.tally.SplitShare()) + "}";
        }
        std::string leaves;
        // Shares are taken of the pooled rolls, not of the leaves listed, so they need not add up
        // to 1. The cast comes before the division because 30 of 200 in whole numbers would give 0
        // instead of 0.15.
        for (const auto& [leave, n] : all.CommonLeaves(8))
            leaves += std::string(leaves.empty() ? "" : ",") + "{\"leave\":\"" + leave +
                      "\",\"share\":" + std::to_string(static_cast<double>(n) / all.rolls) + "}";
        // The skill field is a quoted word for uniform and a bare number otherwise. The temporary
        // string behind c_str() lives until the printf call is over, so the pointer stays valid.
        std::printf(
            "{\"skill\":%s,\"seed\":%llu,\"rolls\":%d,\"strike_share\":%.6f,"
            "\"mean_pins\":%.6f,\"split_share\":%.6f,\"spins\":[%s],\"leaves\":[%s]}\n",
            o.uniform ? "\"uniform\"" : std::to_string(o.sigma).c_str(),
            static_cast<unsigned long long>(o.seed), all.rolls, all.StrikeShare(), all.MeanPins(),
            all.SplitShare(), spins.c_str(), leaves.c_str());
        return 0;
    }
    if (o.uniform)
        std::printf("careless thrower (every meter uniform at random), seed %llu\n",
                    static_cast<unsigned long long>(o.seed));
    else
        std::printf("skill sigma %g on each meter, %d rolls a spin, seed %llu\n", o.sigma, o.rolls,
                    static_cast<unsigned long long>(o.seed));
    std::printf("%-6s %5s %9s %6s %7s %9s %7s\n", "spin", "wind", "direction", "power", "strikes",
                "mean pins", "splits");
    // Takes the first four columns as text so that the total line can leave three of them blank. A
    // width of 6 plus the percent sign fills the 7 columns of the strikes and splits headings.
    auto line = [](const char* spin, const char* wind, const char* dir, const char* pow,
                   const SkillTally& t) {
        std::printf("%-6s %5s %9s %6s %6.1f%% %9.2f %6.1f%%\n", spin, wind, dir, pow,
                    100 * t.StrikeShare(), t.MeanPins(), 100 * t.SplitShare());
    };
    // With the uniform thrower the one row equals the total, so just the "all" line is printed.
    if (!o.uniform) {
        for (const Row& r : rows) {
            char spin[16], wind[16], dir[16], pow[16];
            std::snprintf(spin, sizeof spin, "%.2f", r.aim.spin);
            // The cast drops any fraction of the wind, towards zero, where RunOne prints the value
            // with its decimals.
            std::snprintf(wind, sizeof wind, "%d", static_cast<int>(WindFromSpin(r.aim.spin)));
            std::snprintf(dir, sizeof dir, "%.4f", r.aim.direction);
            std::snprintf(pow, sizeof pow, "%.4f", r.aim.power);
            line(spin, wind, dir, pow, r.tally);
        }
    }
    line("all", "", "", "", all);
    std::printf("%d rolls; common leaves:", all.rolls);
    // An empty leave is printed as "none", since a blank would leave a percentage with no label.
    for (const auto& [leave, n] : all.CommonLeaves(8))
        std::printf(" %s %.1f%%", leave.empty() ? "none" : leave.c_str(), 100.0 * n / all.rolls);
    std::printf("\n");
    return 0;
}

int RunBench(const SimRoll& sim, const Options& o) {
    // One world on this one thread, as each thread of a batch has.
    const auto lane = sim.MakeLane();
    // The smallest square grid that holds the asked number of throws: 10 rolls need a side of 4,
    // since 3 x 3 is too few. At least 2, because one roll would otherwise make GridValue divide
    // by zero.
    const int side = std::max(2, static_cast<int>(std::ceil(std::sqrt(o.bench))));
    double simulated = 0, rollCpu = 0;
    // Both clocks start after the lane is made, so the cost of MakeLane stays out of the figures.
    const std::clock_t cpuStart = std::clock();
    std::int64_t ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < o.bench; ++i) {
        SimThrow shot = o.shot;
        if (!o.aimed) {
            // Direction changes fastest here, unlike in RunGrid. With a side of 4, roll 9 has
            // direction index 1 and power index 2, so about 0.33 and 0.67. With a fixed aim the
            // same throw is repeated instead.
            shot.direction = GridValue(i % side, side);
            shot.power = GridValue((i / side) % side, side);
        }
        const SimResult r = lane->Roll(shot);
        simulated += r.simulatedSeconds;
        rollCpu += r.rollCpuSeconds;
        ticks += r.ticks;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Rates are based on processor time, with wall time shown beside it, so waiting for other
    // processes does not count against the simulation. For example, 100 rolls in 2 s of it are 50
    // rolls/s and 20 ms a roll.
    std::printf(
        "%d rolls: %.3f s of processor time (%.3f s wall): %.1f rolls/s on one core, %.2f ms "
        "per roll (rack, %.1f s aim and the 8 s roll; %s)\n",
        o.bench, cpu, wall, o.bench / cpu, cpu / o.bench * 1000, o.settings.aimSeconds,
        o.settings.reuseWorld ? "one world reused" : "a fresh world each roll");
    // The first figure credits each roll with the full 8 s even when it stopped early: 100 rolls
    // in 2 s come to 400 x. The 8 stands in the arithmetic and in the printed text, so the two
    // have to change together.
    std::printf(
        "simulated-to-processor time: %.0f x counting 8 s per roll; %.1f s simulated per "
        "roll (early stop included), %.1f ticks\n",
        8.0 * o.bench / cpu, simulated / o.bench, static_cast<double>(ticks) / o.bench);
    // Divides by the time summed from the results rather than by the clock around the loop, which
    // also covers the rest of each Roll call.
    std::printf(
        "the 8 s roll alone (launch to count, the rack already standing): %.2f ms, %.0f x "
        "real time\n",
        rollCpu / o.bench * 1000, 8.0 * o.bench / rollCpu);
    return 0;
}

}  // namespace

int RunSim(const Args& args) {
    Options o;
    if (!Parse(args, o)) return 2;
    SimRoll sim(o.settings);
    std::string error;
    // Must come before any mode runs, so that a simulation that could not be set up ends with its
    // own message and not inside a roll.
    if (!sim.Ready(error)) {
        std::fprintf(stderr, "vellary sim: %s\n", error.c_str());
        return 1;
    }
    // When several modes are given the first match wins, in the order skill, bench, grid. With
    // none of them a single throw is simulated.
    if (o.skill) return RunSkill(sim, o);
    if (o.bench > 0) return RunBench(sim, o);
    if (o.grid) return RunGrid(sim, o);
    return RunOne(sim, o);
}

}  // namespace vellary::app
