#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/NumberText.h"
#include "cli/Commands.h"
#include "cli/OptionTable.h"
#include "host/core/ContentPaths.h"
#include "tools/SimModes.h"

namespace vellary::cli {

using app::ParseNumber;
using app::ParseWhole;
using tools::kSkillSpins;
using tools::RunSimulator;
using tools::SimOptions;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  vellary sim [--spin S] [--direction D] [--power P] [--second-roll] [--json [--pin-paths]]\n"
    "      --json: pins_down, standing, first_roll, wind, lying, on_deck, state_hash, and pins:\n"
    "      ten {position [x, y, z], tilt (degrees from vertical)} in rack order, at the count;\n"
    "      ball: [t, x, y, z] of the ball's centre each physics tick from the launch until the\n"
    "      count or until it left the lane; entry: {boards (off the head pin, + toward +x),\n"
    "      angle (degrees, + toward +x), speed (km/h at the real scale)} at the head pin's z;\n"
    "      --pin-paths adds pin_paths: ten lists (rack order) of [t, x, y, z], each pin's\n"
    "      origin each physics tick from the launch to the count\n"
    "  vellary sim --grid [--spin S] [--steps N] [--threads N] --out FILE.csv [--png FILE.png]\n"
    "      CSV rows: direction, power, pins_down, lying (downed pins tilted past 45 degrees),\n"
    "      on_deck (downed pins resting on the lane, not in the pit or a gutter)\n"
    "  vellary sim --bench N [--spin S] [--direction D --power P]  (one throw, else the grid)\n"
    "  vellary sim --skill SIGMA|uniform [--rolls N] [--seed S] [--threads N] [--json]\n"
    "      [--spin S] [--direction D --power P] [--aim-throws N]\n"
    "  vellary sim --computer LEVEL|all --games N [--seed S] [--threads N] [--json]\n"
    "      N (1-100000) whole games of the computer alone at a level (1-5, or each of the five),\n"
    "      its meters at the level's speed, on the real throw controller and lane. Prints the\n"
    "      mean final score, its spread (sd), the strike rate (frames opened with a strike)\n"
    "      and the spare rate (the other frames cleared by the second ball); --json: level,\n"
    "      games, mean, sd, strikes, spares (the two rates), strikes_per_game,\n"
    "      spares_per_game, best, worst, unfinished (games that did not end: a hang)\n"
    "  vellary sim --strike-line-table FILE [--seed S] [--threads N]\n"
    "      the strike line's offset from 1 - spin: the skill search's aim for a sure hand\n"
    "      (sigma 0.02) at the powers 0.7-1 at the spins 0-0.45 and their mirrors, folded and\n"
    "      drawn as a straight line each side of no wind, with the lane's fingerprint;\n"
    "      scenes/StrikeLine.json is made so (tools/make_strike_line)\n"
    "  vellary sim --realism N [--seed S] [--threads N] [--json]\n"
    "      N (1-100000) rolls around each spin's strike line (spin 0.05-0.95, direction within\n"
    "      0.09 of the searched aim, power 0.4-1), each mirrored so the ball comes in on the\n"
    "      head pin's 1-3 side: strike, split and common leaves by boards off the head pin\n"
    "      (every ball, then balls toward and away from the head pin's line apart), the single\n"
    "      pins pocket hits toward it leave, carry (strikes 2-4 boards off) by entry angle,\n"
    "      entry angles, what the pins did (back across the deck off a side wall, flying,\n"
    "      counted down off the deck), and the share of rolls with each fault (ball over the\n"
    "      pins, ball lifted over 5 in and over 1 in, pins passing into each other, the ball's\n"
    "      centre inside a pin, a pin up again after tilting past 45 degrees, a pin counted\n"
    "      standing while leaning 10-45 degrees or off the deck)\n"
    "skill: a thrower whose three meter values land around an aim with a normal error of\n"
    "SIGMA (0-1; spin and direction held to 0-1, the power wrapping past the top to 0 as the\n"
    "game's bar does), for the spins 0.1, 0.3, 0.5, 0.7 and 0.9 (or --spin S alone). The\n"
    "aim of each spin is searched: exact throws on a 41 x 9 grid of direction x power, each cell\n"
    "scored by the strikes and pins of its 3 x 3 neighbourhood; 3 x 3 aims half a step apart\n"
    "around each of the best 4 cells, then around the best aim a quarter and an eighth of a\n"
    "step apart, each aim scored by the strikes of --aim-throws (24; 1-1000) throws jittered\n"
    "with SIGMA, the same jitters for every aim (about 1,600 rolls a spin). --direction and\n"
    "--power fix the aim instead. Then N rolls (200; 1-100000) a spin: strike share, mean pins,\n"
    "split share (head pin down and the pins left in two or more groups) and the most common\n"
    "leaves. uniform: N rolls with every meter uniform at random. Seeded (--seed, 1; 0 or\n"
    "more): the same command prints the same figures on any thread count (--threads 1-1024).\n"
    "meters: spin, direction and power as the meters give them (0-1; from -10 to 10 rolled as\n"
    "given). --steps N: 2-101 (21); --bench N: 1-100000 rolls.\n"
    "Tuning: --lane FILE, --substeps N (1-64), --fast-substeps N (1-64) while a pin flies\n"
    "faster than --fast-pin-speed U (0-100 units/s),\n"
    "--solver-residual R (0-100: the solver stops a substep early once its impulses change\n"
    "less than R, squared and summed; 0: every iteration), --segments N (3-64, pin hull), "
    "--ring-tolerance\n"
    "UNITS (0-1, pin hull), --hull (pin of the turned outline, dearer), --iterations N (1-1000,\n"
    "solver), --aim SECONDS (0-60), --pin-mass M (0.1-100), --pin-friction F (0-10: pin on the\n"
    "ball and on the lane's pieces), --pin-bounce B (0-1, the pin's bounciness),\n"
    "--pin-pin-friction F (0-10) and --pin-pin-bounce B (0-1): a pin on another pin,\n"
    "--pin-bounce-combine and --pin-friction-combine MODE (average, minimum, multiply or\n"
    "maximum), --pin-balls BASE,H:R,... (a base cylinder BASE in tall and balls of radius R at\n"
    "height H for the pin's body, inches), --aims D,D,D,D,D (the realism run's strike line at\n"
    "the spins 0.1-0.9, not searched),\n"
    "--sleep-time SECONDS (0-10), --sleep-speed UNITS_PER_S\n"
    "(0-10), --no-sleep, --full (no early stop when every body sleeps), --fresh-world (build the\n"
    "world and the lane's pieces again each roll rather than clearing the balls and pins off\n"
    "one world).\n";

// The option readers whose values are more than one number: each stores what it read and
// returns "", or returns what was expected.
using Reader = std::function<std::string(const std::string&)>;

// A combine mode by its name in the lane file.
Reader CombineOption(host::CombineMode& mode) {
    return [&mode](const std::string& text) {
        const char* names[] = {"average", "minimum", "multiply", "maximum"};
        for (int i = 0; i < 4; ++i)
            if (text == names[i]) {
                mode = static_cast<host::CombineMode>(i);
                return std::string();
            }
        return std::string("average, minimum, multiply or maximum");
    };
}

// --skill: the thrower's sigma, or uniform meters.
Reader SkillOption(SimOptions& o) {
    return [&o](const std::string& text) {
        o.skill = true;
        o.uniform = text == "uniform";
        const auto sigma = ParseNumber(text);
        if (o.uniform || (sigma && *sigma >= 0 && *sigma <= 1)) {
            o.sigma = o.uniform ? 0 : static_cast<float>(*sigma);
            return std::string();
        }
        return std::string("a sigma from 0 to 1 or uniform");
    };
}

// --computer: one level, or -1 for each of the five.
Reader ComputerOption(int& computer) {
    return [&computer](const std::string& text) {
        const auto level = ParseWhole(text);
        if (text == "all" || (level && *level >= 1 && *level <= 5)) {
            computer = text == "all" ? -1 : static_cast<int>(*level);
            return std::string();
        }
        return std::string("a level from 1 to 5 or all");
    };
}

// --pin-balls "base,h:r,h:r,...": the base cylinder's top, then balls (inches).
Reader PinBallsOption(host::PinDef& pin) {
    return [&pin](const std::string& text) {
        pin.balls.clear();
        std::size_t at = 0;
        std::vector<float> numbers;
        while (at <= text.size()) {
            std::size_t end = text.find_first_of(",:", at);
            if (end == std::string::npos) end = text.size();
            const auto v = ParseNumber(text.substr(at, end - at));
            if (!v) return std::string("base,height:radius,... in inches");
            numbers.push_back(static_cast<float>(*v));
            at = end + 1;
        }
        if (numbers.size() % 2 != 1) return std::string("base,height:radius,...");
        pin.cylinders = {{0.0f, numbers[0], 1.75f}};
        for (std::size_t i = 1; i + 1 < numbers.size(); i += 2)
            pin.balls.push_back({numbers[i], numbers[i + 1]});
        return std::string();
    };
}

// --aims: the realism run's strike line, a direction for each of the skill spins.
Reader AimsOption(std::vector<tools::SkillAim>& aims) {
    return [&aims](const std::string& text) {
        aims.clear();
        std::size_t at = 0;
        for (float spin : kSkillSpins) {
            const std::size_t comma = text.find(',', at);
            const auto d = ParseNumber(text.substr(at, comma - at));
            if (!d || *d < 0 || *d > 1) break;
            aims.push_back({spin, static_cast<float>(*d), 0.7f});
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        if (aims.size() == kSkillSpins.size()) return std::string();
        return std::string("five directions from 0 to 1, for the spins 0.1-0.9");
    };
}

// The heat map written over the rows would lose them without a word.
bool SameFile(const std::string& a, const std::string& b) {
    const auto where = [](const std::string& name) {
        std::error_code e;
        return std::filesystem::weakly_canonical(std::filesystem::absolute(name, e), e);
    };
    return where(a) == where(b);
}

// The command line into o; nothing when the roll should run, else the exit code (the message
// or the usage printed).
std::optional<int> Parse(const Args& args, SimOptions& o) {
    o.settings.lanePath = host::ContentRoot() + "/scenes/Lane.json";
    host::PhysicsDef& physics = o.settings.physics;
    host::PinDef& pin = o.settings.pin;
    bool hull = false, noSleep = false, full = false, freshWorld = false;
    const float most = kMostMeterValue;
    OptionTable table("vellary sim", kUsage);
    table.Number("--spin", o.shot.spin, -most, most)
        .Then([&] { o.spinGiven = true; })
        .Number("--direction", o.shot.direction, -most, most)
        .Then([&] { o.aimed = true; })
        .Number("--power", o.shot.power, -most, most)
        .Then([&] { o.aimed = true; })
        .Flag("--second-roll", o.shot.secondRoll)
        .Flag("--json", o.json)
        .Flag("--pin-paths", o.shot.recordPins)
        .Flag("--grid", o.grid)
        .Whole("--steps", o.steps, 2, 101)
        .Text("--out", o.out, "a file name")
        .Text("--png", o.png, "a file name")
        .Whole("--bench", o.bench, 1, 100000)
        .Custom("--skill", SkillOption(o))
        .Custom("--computer", ComputerOption(o.computer))
        .Whole("--games", o.games, 1, 100000)
        .Whole("--realism", o.realism, 1, 100000)
        .Text("--strike-line-table", o.strikeLineTable, "a file name")
        .Whole("--rolls", o.rolls, 1, 100000)
        .Whole("--seed", o.seed, 0, INT64_MAX)
        .Whole("--threads", o.threads, 1, 1024)
        .Whole("--aim-throws", o.search.jitterThrows, 1, 1000)
        .Text("--lane", o.settings.lanePath, "a file name")
        .Whole("--substeps", physics.substepsPerTick, 1, 64)
        .Whole("--fast-substeps", physics.fastSubstepsPerTick, 1, 64)
        .Number("--fast-pin-speed", physics.fastPinSpeed, 0, 100)
        .Number("--solver-residual", physics.solverResidual, 0, 100)
        .Number("--aim", o.settings.aimSeconds, 0, 60)
        .Whole("--iterations", physics.solverIterations, 1, 1000)
        .Whole("--segments", pin.segments, 3, 64)
        .Number("--pin-mass", pin.mass, 0.1, 100)
        .Number("--pin-friction", pin.material.dynamicFriction, 0, 10)
        .Then([&] { pin.material.staticFriction = pin.material.dynamicFriction; })
        .Number("--pin-bounce", pin.material.bounciness, 0, 1)
        .Number("--pin-pin-friction", pin.pinOnPinFriction, 0, 10)
        .Number("--pin-pin-bounce", pin.pinOnPinBounce, 0, 1)
        .Flag("--hull", hull)
        .Custom("--pin-bounce-combine", CombineOption(pin.material.bounceCombine))
        .Custom("--pin-friction-combine", CombineOption(pin.material.frictionCombine))
        .Custom("--pin-balls", PinBallsOption(pin))
        .Custom("--aims", AimsOption(o.aims))
        .Number("--ring-tolerance", pin.ringTolerance, 0, 1)
        .Number("--sleep-time", physics.sleepTime, 0, 10)
        .Number("--sleep-speed", physics.linearSleepSpeed, 0, 10)
        .Then([&] { physics.angularSleepSpeed = physics.linearSleepSpeed * 2; })
        .Flag("--no-sleep", noSleep)

        .Flag("--full", full)
        .Flag("--fresh-world", freshWorld);
    // One mode a command; each mode's own options only beside it.
    const std::vector<std::string> seeded = {"--skill", "--computer", "--realism",
                                             "--strike-line-table"};
    const std::vector<std::string> threaded = {"--grid", "--skill", "--computer", "--realism",
                                               "--strike-line-table"};
    const std::vector<std::string> rolled = {"--bench",    "--grid",    "--skill",
                                             "--computer", "--realism", "--strike-line-table"};
    table.OneOf({"--grid", "--bench", "--skill", "--computer", "--realism", "--strike-line-table"});
    const std::pair<const char*, std::vector<std::string>> partners[] = {
        {"--steps", {"--grid"}},  {"--out", {"--grid"}},     {"--png", {"--grid"}},
        {"--rolls", {"--skill"}}, {"--aims", {"--realism"}}, {"--aim-throws", seeded},
        {"--seed", seeded},       {"--threads", threaded},   {"--fresh-world", rolled},
    };
    for (const auto& [name, with] : partners)
        table.OnlyWith(name, with);
    if (auto stop = table.Parse(args)) return stop;
    if (hull) pin.compound = false;
    if (noSleep) physics.sleeping = false;
    if (full) o.settings.stopWhenAsleep = false;
    if (freshWorld) o.settings.reuseWorld = false;

    // What the options say together, each fault in the order it is told.
    const bool oneRoll = !o.grid && o.bench == 0 && !o.skill && o.computer == 0 && o.realism == 0 &&
                         o.strikeLineTable.empty();
    const std::pair<std::function<bool()>, const char*> faults[] = {
        {[&] { return o.shot.recordPins && (!o.json || !oneRoll); },
         "--pin-paths goes with one roll's --json"},
        {[&] { return o.grid && o.out.empty(); }, "--grid needs --out FILE.csv"},
        {[&] { return !o.out.empty() && !o.png.empty() && SameFile(o.out, o.png); },
         "--out and --png name the same file"},
        {[&] { return o.computer != 0 && o.games == 0; }, "--computer needs --games N"},
        {[&] { return o.computer == 0 && o.games != 0; }, "--games goes with --computer"},
    };
    for (const auto& [fault, message] : faults)
        if (fault()) {
            std::fprintf(stderr, "vellary sim: %s\n%s", message, kUsage);
            return kBadCommandLine;
        }
    return std::nullopt;
}

}  // namespace

int RunSim(const Args& args) {
    SimOptions o;
    // A set value ends the command with that exit code: 0 after help or the defaults, 2 after a
    // fault. Otherwise the simulator's own result becomes the exit code.
    if (auto stop = Parse(args, o)) return *stop;
    return RunSimulator(o);
}

}  // namespace vellary::cli
