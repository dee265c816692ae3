#include "tools/SimModes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "host/core/DiskFiles.h"
#include "lane/Wind.h"
#include "rules/Leave.h"
#include "tools/SimBatch.h"
#include "tools/SimComputer.h"
#include "tools/SimHeatMap.h"
#include "tools/SimRealism.h"

namespace vellary::tools {

using lane::kPinCount;
using lane::WindFromSpin;

namespace {

// Returns two members, "ball" and "entry", without braces around them, so the caller must splice
// the text into an object of its own. A roll without samples gives an empty array, and a ball that
// never reached the head pin gives a null entry rather than zeros that could pass for a real
// measurement.
std::string BallJson(const SimResult& r) {
    std::string rows;
    char row[96];
    for (const lane::BallSample& b : r.ball) {
        // The comma goes before every sample but the first, told by rows still being empty, so the
        // array never ends in a stray comma.
        std::snprintf(row, sizeof row, "%s[%.2f,%.4f,%.4f,%.4f]", rows.empty() ? "" : ",", b.t,
                      b.position.x, b.position.y, b.position.z);
        rows += row;
    }
    std::string entry = "null";
    if (r.entry.reached) {
        std::snprintf(row, sizeof row, "{\"boards\":%.3f,\"angle\":%.3f,\"speed\":%.2f}",
                      r.entry.boards, r.entry.angle, r.entry.speed);
        entry = row;
    }
    return "\"ball\":[" + rows + "],\"entry\":" + entry;
}

// Each pin's path, as the ball's, in rack order.
std::string PinPathsJson(const SimResult& r) {
    std::string all;
    char row[96];
    for (int k = 0; k < kPinCount; ++k) {
        std::string rows;
        for (const lane::BallSample& b : r.pinPaths[k]) {
            std::snprintf(row, sizeof row, "%s[%.2f,%.4f,%.4f,%.4f]", rows.empty() ? "" : ",", b.t,
                          b.position.x, b.position.y, b.position.z);
            rows += row;
        }
        all += std::string(k ? "," : "") + "[" + rows + "]";
    }
    return ",\"pin_paths\":[" + all + "]";
}

int RunOne(const SimRoll& sim, const SimOptions& o) {
    SimThrow shot = o.shot;
    shot.recordBall = true;
    const SimResult r = sim.Roll(shot);
    if (o.json) {
        std::string standing, pins;
        for (int k = 0; k < kPinCount; ++k) {
            const SimPinEnd& e = r.pins[k];
            char pin[160];
            std::snprintf(pin, sizeof pin, "%s{\"position\":[%.4f,%.4f,%.4f],\"tilt\":%.2f}",
                          k ? "," : "", e.position.x, e.position.y, e.position.z, e.tilt);
            pins += pin;
            standing += std::string(k ? "," : "") + (r.standing[k] ? "true" : "false");
        }
        std::printf(
            "{\"pins_down\":%d,\"standing\":[%s],\"first_roll\":%d,\"wind\":%g,"
            "\"lying\":%d,\"on_deck\":%d,\"pins\":[%s],\"state_hash\":\"%016llx\",%s%s}\n",
            r.pinsDown, standing.c_str(), r.firstRollDown, WindFromSpin(o.shot.spin), r.lying,
            r.onDeck, pins.c_str(), static_cast<unsigned long long>(r.stateHash),
            BallJson(r).c_str(), shot.recordPins ? PinPathsJson(r).c_str() : "");
        return 0;
    }
    std::string down, up;
    for (int k = 0; k < kPinCount; ++k)
        (r.standing[k] ? up : down) += " " + std::to_string(k);
    std::printf("wind %g, direction %g, power %g%s\n", lane::WindFromSpin(o.shot.spin),
                o.shot.direction, o.shot.power, o.shot.secondRoll ? ", two rolls" : "");
    if (o.shot.secondRoll) std::printf("first roll: %d down\n", r.firstRollDown);
    std::printf("pins down: %d\ndown:%s\nstanding:%s\n", r.pinsDown,
                down.empty() ? " none" : down.c_str(), up.empty() ? " none" : up.c_str());
    if (r.entry.reached)
        std::printf("entry: %.2f boards off the head pin, %.2f deg, %.1f km/h\n", r.entry.boards,
                    r.entry.angle, r.entry.speed);
    else
        std::printf("entry: the ball never reached the head pin\n");
    std::printf("%s roll: %d of the pins it downed lie, %d ended on the deck\n",
                o.shot.secondRoll ? "second" : "the", r.lying, r.onDeck);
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

// Spreads steps values evenly over 0 to 1 with both ends included: with 21 steps, index 0 gives 0,
// index 1 gives 0.05 and index 20 gives 1. It needs at least 2 steps, because the divisor is steps
// - 1.
float GridValue(int i, int steps) {
    return static_cast<float>(i) / static_cast<float>(steps - 1);
}

// Rolls a steps by steps grid of directions and powers at the one spin of the options, then writes
// the CSV, prints the summary and draws the picture if a path for it was given, in that order.
int RunGrid(const SimRoll& sim, const SimOptions& o) {
    // Files that cannot be written are told before the rolls, not after them.
    for (const std::string& path : {o.out, o.png}) {
        // An empty path skips the check, so leaving out the picture is not an error here.
        if (const std::string why = path.empty() ? "" : host::CheckOutputFile(path); !why.empty()) {
            std::fprintf(stderr, "vellary sim: cannot write %s\n", why.c_str());
            return 1;
        }
    }
    std::vector<SimThrow> shots;
    // Direction is the outer loop and power the inner one, so shot i has direction index i / steps
    // and power index i % steps. With 21 steps, shot 50 is direction index 2 (0.1) and power index
    // 8 (0.4). The heat map below is filled by the same arithmetic, so swapping these loops would
    // transpose the picture.
    for (int d = 0; d < o.steps; ++d) {
        for (int p = 0; p < o.steps; ++p) {
            SimThrow shot = o.shot;
            shot.direction = GridValue(d, o.steps);
            shot.power = GridValue(p, o.steps);
            shots.push_back(shot);
        }
    }
    // The loop below pairs results[i] with shots[i], so it depends on the batch giving its results
    // in the order of the shots, whatever the number of threads.
    const auto results = SimBatch(sim, o.threads).Roll(shots);
    std::string csv = "direction,power,pins_down,lying,on_deck\n";
    HeatMap map;
    map.pinsDown.assign(o.steps, std::vector<int>(o.steps, 0));
    map.spin = o.shot.spin;
    map.wind = WindFromSpin(o.shot.spin);
    int strikes = 0, total = 0, nine = 0, lying = 0, onDeck = 0, felled = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const SimThrow& shot = shots[i];
        const SimResult& r = results[i];
        const int down = r.pinsDown;
        map.pinsDown[i / o.steps][i % o.steps] = down;
        char row[96];
        std::snprintf(row, sizeof row, "%g,%g,%d,%d,%d\n", shot.direction, shot.power, down,
                      r.lying, r.onDeck);
        csv += row;
        // The comparisons add 0 or 1. A strike is counted in both strikes and nine, so "nine or
        // more" is never below the strike count.
        strikes += down == 10;
        nine += down >= 9;
        total += down;
        // The last roll's own pins (all of them without --second-roll).
        for (const SimPinEnd& e : r.pins)
            felled += e.down;
        // The lying and deck counts are summed over the grid and later divided by felled, not by
        // the pins in total: the shares are of downed pins, so a roll that fells many weighs more
        // than one that fells few.
        lying += r.lying;
        onDeck += r.onDeck;
    }
    // The CSV is written before anything is printed, so a failed write ends the run without a
    // summary.
    if (const std::string why = host::WriteOutputFile(o.out, csv); !why.empty()) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", why.c_str());
        return 1;
    }
    const int n = o.steps * o.steps;
    map.strikeShare = static_cast<double>(strikes) / n;
    // A grid in which no pin fell has felled at 0; the shares are then set to 0 instead of
    // dividing by it.
    map.lyingShare = felled ? static_cast<double>(lying) / felled : 0;
    map.deckShare = felled ? static_cast<double>(onDeck) / felled : 0;
    std::printf(
        "spin %g (wind %g): %d rolls, strikes %d (%.1f %%), nine or more %.1f %%, mean %.2f pins\n"
        "of the %d pins down: %.1f %% lie, %.1f %% ended on the deck\n",
        o.shot.spin, WindFromSpin(o.shot.spin), n, strikes, 100.0 * strikes / n, 100.0 * nine / n,
        static_cast<double>(total) / n, felled, 100 * map.lyingShare, 100 * map.deckShare);
    // The picture comes last. If it fails, the exit code is 1 although the CSV is already written
    // and the summary already printed.
    if (const std::string why = o.png.empty() ? "" : WriteHeatMap(o.png, map); !why.empty()) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// Gives a whole JSON object, braces included, unlike BallJson, so it can stand directly as the
// value of a member. RunSkill uses it for each spin's "entry".
std::string SpreadJson(const SkillSpread& s) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"reached\":%d,\"boards_p10\":%.4f,\"boards_p50\":%.4f,\"boards_p90\":%.4f,"
                  "\"boards_sd\":%.4f,\"angle_mean\":%.4f,\"angle_sd\":%.4f}",
                  s.reached, s.boardsP10, s.boardsP50, s.boardsP90, s.boardsSd, s.angleMean,
                  s.angleSd);
    return text;
}

// Measures how a thrower of a given sigma scores at each spin, or how a uniform one scores
// overall. Both kinds end as rows plus one combined tally, so the printing below serves both,
// leaving out the parts that need an aim when the thrower is uniform.
int RunSkill(const SimRoll& sim, const SimOptions& o) {
    const SimBatch batch(sim, o.threads);
    const SimSkill skill(batch);
    struct Row {
        SkillAim aim;
        SkillTally tally;
    };
    std::vector<Row> rows;
    SkillTally all;
    if (o.uniform) {
        // The empty aim only fills the row's first field. A uniform thrower has no aim, and the
        // output below skips the rows whenever uniform is set, so its values are never shown.
        rows.push_back({{}, skill.ThrowUniform(o.rolls, o.seed)});
        all = rows.back().tally;
    } else {
        std::vector<float> spins(kSkillSpins.begin(), kSkillSpins.end());
        // A spin given by the user replaces the whole list, and the loop then runs once.
        if (o.spinGiven) spins = {o.shot.spin};
        for (float spin : spins) {
            SkillAim aim{spin, o.shot.direction, o.shot.power};
            // The direction and power from the options are kept only when the user gave one of
            // them; otherwise the search replaces the whole aim. The search and the rolls that
            // follow both take the run's seed, at every spin.
            if (!o.aimed) aim = skill.FindAim(spin, o.sigma, o.seed, o.search);
            rows.push_back({aim, skill.Throw(aim, o.sigma, o.rolls, o.seed)});
            // The combined tally grows by each spin's rolls, so its shares are over all spins
            // together: 9 spins of 200 rolls would make all.rolls 1800.
            all.Add(rows.back().tally);
        }
    }
    if (o.json) {
        // This stays empty for a uniform thrower, which makes "spins" an empty array instead of a
        // row with a meaningless aim.
        std::string spins;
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
                         ",\"split_share\":" + std::to_string(r.tally.SplitShare()) +
                         ",\"entry\":" + SpreadJson(r.tally.Spread()) + "}";
        }
        // The shares are of all rolls, not of the rolls that left pins, so the listed leaves need
        // not add up to 1.
        std::string leaves;
        for (const auto& [leave, n] : all.CommonLeaves(8))
            leaves += std::string(leaves.empty() ? "" : ",") + "{\"leave\":\"" + leave +
                      "\",\"share\":" + std::to_string(static_cast<double>(n) / all.rolls) + "}";
        // "skill" is the quoted word "uniform" or a bare number, so a reader must accept both
        // types. The string made by std::to_string lives until the printf call ends, which keeps
        // its c_str() valid here.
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
    // Takes the first four columns as text rather than numbers so that the "all" row can leave
    // them blank and still line up with the spins' rows.
    auto line = [](const char* spin, const char* wind, const char* dir, const char* pow,
                   const SkillTally& t) {
        std::printf("%-6s %5s %9s %6s %6.1f%% %9.2f %6.1f%%\n", spin, wind, dir, pow,
                    100 * t.StrikeShare(), t.MeanPins(), 100 * t.SplitShare());
    };
    if (!o.uniform) {
        for (const Row& r : rows) {
            // The buffers hold the text until line has printed it, so they must live in this scope
            // and not inside the calls.
            char spin[16], wind[16], dir[16], pow[16];
            std::snprintf(spin, sizeof spin, "%.2f", r.aim.spin);
            std::snprintf(wind, sizeof wind, "%d", static_cast<int>(WindFromSpin(r.aim.spin)));
            std::snprintf(dir, sizeof dir, "%.4f", r.aim.direction);
            std::snprintf(pow, sizeof pow, "%.4f", r.aim.power);
            line(spin, wind, dir, pow, r.tally);
        }
    }
    line("all", "", "", "", all);
    std::printf("%d rolls; common leaves:", all.rolls);
    // A leave with an empty name would print as a bare percentage, so it is shown as "none".
    for (const auto& [leave, n] : all.CommonLeaves(8))
        std::printf(" %s %.1f%%", leave.empty() ? "none" : leave.c_str(), 100.0 * n / all.rolls);
    std::printf("\n");
    // The table that follows is by spin and aim, which a uniform thrower does not have.
    if (o.uniform) return 0;
    std::printf(
        "\nwhere the throws met the head pin's line: boards from its centre (+ toward +x) "
        "and the path's angle (degrees)\n");
    std::printf("%-6s %7s %6s %6s %6s %6s %11s %8s\n", "spin", "reached", "p10", "p50", "p90", "sd",
                "angle mean", "angle sd");
    for (const Row& r : rows) {
        // The spread covers only the throws that reached the head pin's line, so the "reached"
        // column tells how many throws stand behind the percentiles.
        const SkillSpread s = r.tally.Spread();
        std::printf("%-6.2f %7d %6.1f %6.1f %6.1f %6.2f %11.2f %8.2f\n", r.aim.spin, s.reached,
                    s.boardsP10, s.boardsP50, s.boardsP90, s.boardsSd, s.angleMean, s.angleSd);
    }
    return 0;
}

// Plays the computer's games for one level or for levels 1 to 5 and prints a tally for each.
// RunSimulator comes here only when the level is not 0; a negative one means all five.
int RunComputer(const SimRoll& sim, const SimOptions& o) {
    const SimComputer computer(sim, o.threads);
    std::vector<ComputerTally> rows;
    // For example, -1 gives first 1 and last 5, while 3 gives 3 and 3, so the loop below serves
    // both cases.
    const int first = o.computer < 0 ? 1 : o.computer;
    const int last = o.computer < 0 ? 5 : o.computer;
    for (int level = first; level <= last; ++level)
        rows.push_back(SimComputer::Tally(level, computer.PlayMany(level, o.seed, o.games)));
    auto json = [](const ComputerTally& t) {
        char line[400];
        std::snprintf(line, sizeof line,
                      "{\"level\":%d,\"games\":%d,\"mean\":%.3f,\"sd\":%.3f,\"strikes\":%.4f,"
                      "\"spares\":%.4f,\"strikes_per_game\":%.3f,\"spares_per_game\":%.3f,"
                      "\"best\":%d,\"worst\":%d,\"unfinished\":%d}",
                      t.level, t.games, t.mean, t.sd, t.strikeRate, t.spareRate, t.strikesPerGame,
                      t.sparesPerGame, t.best, t.worst, t.unfinished);
        return std::string(line);
    };
    // The JSON has two shapes: a single level prints its bare object, without the seed, and
    // several levels are wrapped in an object with the seed and a "levels" array. A script that
    // reads the output has to know which one it asked for.
    if (o.json) {
        if (rows.size() == 1) {
            std::printf("%s\n", json(rows[0]).c_str());
        } else {
            std::string all;
            for (const ComputerTally& t : rows)
                all += (all.empty() ? "" : ",") + json(t);
            std::printf("{\"seed\":%llu,\"levels\":[%s]}\n",
                        static_cast<unsigned long long>(o.seed), all.c_str());
        }
    } else {
        std::printf("the computer alone, %d games a level, seed %llu\n", o.games,
                    static_cast<unsigned long long>(o.seed));
        std::printf("%-5s %5s %7s %6s %8s %7s %9s %9s %5s %5s %4s\n", "level", "games", "mean",
                    "sd", "strikes", "spares", "X a game", "/ a game", "best", "worst", "hung");
        for (const ComputerTally& t : rows)
            std::printf("%-5d %5d %7.1f %6.1f %7.1f%% %6.1f%% %9.2f %9.2f %5d %5d %4d\n", t.level,
                        t.games, t.mean, t.sd, 100 * t.strikeRate, 100 * t.spareRate,
                        t.strikesPerGame, t.sparesPerGame, t.best, t.worst, t.unfinished);
    }
    // An unfinished game makes the exit code 1, but only after the full report is out, so the
    // numbers can still be read.
    for (const ComputerTally& t : rows)
        if (t.unfinished > 0) return 1;
    return 0;
}

// Gives the number without a percent sign, as text so that callers can pad it to a column with
// %6s. 1 of 8 gives "12.5", and a total of 0 gives "0.0" instead of a division by zero.
std::string Percent(int n, int of) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", of ? 100.0 * n / of : 0.0);
    return text;
}

int RunRealism(const SimRoll& sim, const SimOptions& o) {
    const SimBatch batch(sim, o.threads);
    const SimRealism realism(batch);
    const RealismReport r =
        realism.Run(o.aims.empty() ? realism.Aims(o.seed, o.search) : o.aims, o.realism, o.seed);
    auto leavesOf = [](const RealismBand& band, std::size_t count) {
        SkillTally t;
        t.leaves = band.leaves;
        return t.CommonLeaves(count);
    };
    const int faults[] = {r.overPins,  r.lifted,     r.hopped,  r.pinsOverlap,
                          r.ballInPin, r.stoodAgain, r.leaning, r.offDeckStanding};
    static const char* const kFaultNames[] = {"over_pins",    "lifted",           "hopped",
                                              "pins_overlap", "ball_in_pin",      "stood_again",
                                              "leaning",      "off_deck_standing"};
    if (o.json) {
        auto share = [](int n, int of) { return of ? static_cast<double>(n) / of : 0.0; };
        std::string aims, bands, carry, fault;
        char item[256];
        for (const SkillAim& a : r.aims) {
            std::snprintf(item, sizeof item,
                          "%s{\"spin\":%.2f,\"direction\":%.4f,\"power\":%.4f,\"offset\":%.4f}",
                          aims.empty() ? "" : ",", a.spin, a.direction, a.power,
                          a.direction - (1 - a.spin));
            aims += item;
        }
        auto bandsJson = [&](const std::vector<RealismBand>& table) {
            std::string out;
            for (const RealismBand& b : table) {
                std::string leaves;
                for (const auto& [leave, n] : leavesOf(b, 5))
                    leaves += std::string(leaves.empty() ? "" : ",") + "{\"leave\":\"" + leave +
                              "\",\"share\":" + std::to_string(share(n, b.rolls)) + "}";
                std::snprintf(item, sizeof item,
                              "%s{\"from\":%g,\"to\":%g,\"rolls\":%d,\"strike\":%.4f,"
                              "\"split\":%.4f,\"leaves\":[",
                              out.empty() ? "" : ",", b.from, b.to, b.rolls,
                              share(b.strikes, b.rolls), share(b.splits, b.rolls));
                out += item + leaves + "]}";
            }
            return out;
        };
        bands = bandsJson(r.bands);
        std::string singles;
        int singleRolls = 0;
        for (const auto& [leave, n] : r.pocketSingles)
            singleRolls += n;
        for (const auto& [leave, n] : r.pocketSingles)
            singles += std::string(singles.empty() ? "" : ",") + "{\"leave\":\"" + leave +
                       "\",\"rolls\":" + std::to_string(n) +
                       ",\"share\":" + std::to_string(share(n, singleRolls)) + "}";
        std::snprintf(item, sizeof item,
                      "\"pins\":{\"at_wall\":%d,\"back_off_wall\":%d,\"messenger_rolls\":%.4f,"
                      "\"counted_off_deck\":%d,\"strike_pins\":%d,\"strike_pins_rose_3in\":%.4f,"
                      "\"strike_pins_centre_rose_3in\":%.4f}",
                      r.pinsAtWall, r.pinsBack, share(r.messengerRolls, r.rolls), r.countedOffDeck,
                      r.strikePins, share(r.strikePinsRose, r.strikePins),
                      share(r.strikePinsCentreRose, r.strikePins));
        const std::string pinAction = item;
        for (const auto& [degree, t] : r.carry) {
            std::snprintf(item, sizeof item, "%s{\"from\":%d,\"rolls\":%d,\"strike\":%.4f}",
                          carry.empty() ? "" : ",", degree, t[0], share(t[1], t[0]));
            carry += item;
        }
        for (std::size_t i = 0; i < std::size(faults); ++i) {
            std::snprintf(item, sizeof item, "%s\"%s\":%.4f", i ? "," : "", kFaultNames[i],
                          share(faults[i], r.rolls));
            fault += item;
        }
        // A group with no roll that reached the pins has no angles: null, not zeros.
        auto three = [](const std::array<float, 3>& a, std::size_t rolls) {
            if (rolls == 0) return std::string("null");
            char t[64];
            std::snprintf(t, sizeof t, "[%.3f,%.3f,%.3f]", a[0], a[1], a[2]);
            return std::string(t);
        };
        std::printf(
            "{\"seed\":%llu,\"rolls\":%d,\"reached\":%d,\"strike\":%.4f,\"split\":%.4f,"
            "\"aims\":[%s],\"bands\":[%s],\"bands_toward\":[%s],\"bands_away\":[%s],"
            "\"pocket_singles\":[%s],%s,\"carry\":[%s],\"entry_angle\":{\"all\":%s,"
            "\"strong\":%s,\"mild\":%s},\"left\":[",
            static_cast<unsigned long long>(o.seed), r.rolls, r.reached,
            share(r.strikes, r.reached), share(r.splits, r.reached), aims.c_str(), bands.c_str(),
            bandsJson(r.bandsToward).c_str(), bandsJson(r.bandsAway).c_str(), singles.c_str(),
            pinAction.c_str(), carry.c_str(),
            three(r.anglesAll, r.strongAngles.size() + r.mildAngles.size()).c_str(),
            three(r.anglesStrong, r.strongAngles.size()).c_str(),
            three(r.anglesMild, r.mildAngles.size()).c_str());
        // By the bowler's pin numbers: the first the 1 pin, the last the 10.
        auto pins = [](const std::array<int, 10>& left) {
            for (int number = 1; number <= 10; ++number)
                std::printf("%s%d", number > 1 ? "," : "", left[rules::SpotOf(number)]);
        };
        pins(r.left);
        std::printf("],\"left_by_hand\":[");
        pins(r.leftByHand);
        std::printf("],\"faults\":{%s}}\n", fault.c_str());
        return 0;
    }
    std::printf(
        "realism: %d rolls, seed %llu; %d reached the head pin within 6.4 boards "
        "(mirrored to its 1-3 side)\n",
        r.rolls, static_cast<unsigned long long>(o.seed), r.reached);
    std::printf("strike line by spin (direction, power; offset from 1 - spin):");
    for (const SkillAim& a : r.aims)
        std::printf("  %.1f: %.4f %.2f (%+.4f)", a.spin, a.direction, a.power,
                    a.direction - (1 - a.spin));
    auto table = [&](const char* title, const std::vector<RealismBand>& bands) {
        std::printf("\n%s\n%-9s %6s %7s %6s  %s\n", title, "boards", "rolls", "strike", "split",
                    "common leaves (share of the band's rolls)");
        int rolls = 0, strikes = 0, splits = 0;
        for (const RealismBand& b : bands) {
            char name[40];
            std::snprintf(name, sizeof name, "%g-%g", b.from, b.to);
            std::printf("%-9s %6d %6s%% %5s%% ", name, b.rolls, Percent(b.strikes, b.rolls).c_str(),
                        Percent(b.splits, b.rolls).c_str());
            for (const auto& [leave, n] : leavesOf(b, 5))
                std::printf(" %s %s%%", leave.c_str(), Percent(n, b.rolls).c_str());
            std::printf("\n");
            rolls += b.rolls, strikes += b.strikes, splits += b.splits;
        }
        std::printf("all       %6d %6s%% %5s%%\n", rolls, Percent(strikes, rolls).c_str(),
                    Percent(splits, rolls).c_str());
    };
    std::printf("\n");
    table("every ball:", r.bands);
    table("balls running toward the head pin's line (entry angle above 0):", r.bandsToward);
    table("balls running away from it (0 or less):", r.bandsAway);
    {
        int singles = 0;
        for (const auto& [leave, n] : r.pocketSingles)
            singles += n;
        std::vector<std::pair<std::string, int>> order(r.pocketSingles.begin(),
                                                       r.pocketSingles.end());
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::printf("single pins left by pocket hits (2-4 boards) toward the head pin, %d rolls:",
                    singles);
        for (const auto& [leave, n] : order)
            std::printf(" %s %s%%", leave.c_str(), Percent(n, singles).c_str());
        std::printf("\n\n");
    }
    std::printf("carry (strikes of the rolls 2-4 boards off) by entry angle:\n");
    for (const auto& [degree, t] : r.carry)
        std::printf("  %+3d..%+3d deg %5d rolls %6s%%\n", degree, degree + 1, t[0],
                    Percent(t[1], t[0]).c_str());
    std::printf("  2-3 deg %.1f%% (%d), 4-5 deg %.1f%% (%d), 5-7 deg %.1f%% (%d)\n",
                100 * r.CarryShare(2, 3), r.CarryRolls(2, 3), 100 * r.CarryShare(4, 5),
                r.CarryRolls(4, 5), 100 * r.CarryShare(5, 7), r.CarryRolls(5, 7));
    std::printf("  at 2 / 4 / 6 deg, each +-1: %.1f%% (%d) / %.1f%% (%d) / %.1f%% (%d)\n",
                100 * r.CarryShare(1, 3), r.CarryRolls(1, 3), 100 * r.CarryShare(3, 5),
                r.CarryRolls(3, 5), 100 * r.CarryShare(5, 7), r.CarryRolls(5, 7));
    auto three = [](const std::array<float, 3>& a, std::size_t rolls) {
        if (rolls == 0) return std::string("none");
        char t[64];
        std::snprintf(t, sizeof t, "%.1f/%.1f/%.1f", a[0], a[1], a[2]);
        return std::string(t);
    };
    std::printf(
        "entry angle p5/p50/p95: all %s, strongest spins (wind 28 or more) %s, the rest %s "
        "deg\n",
        three(r.anglesAll, r.strongAngles.size() + r.mildAngles.size()).c_str(),
        three(r.anglesStrong, r.strongAngles.size()).c_str(),
        three(r.anglesMild, r.mildAngles.size()).c_str());
    auto pins = [](const std::array<int, 10>& left) {
        for (int number = 1; number <= 10; ++number)
            std::printf(" %d: %d", number, left[rules::SpotOf(number)]);
    };
    std::printf("pins left standing (mirrored, of the rolls that reached):");
    pins(r.left);
    std::printf("\n  mirrored by the thrower's hand instead (every ball curling the same way):");
    pins(r.leftByHand);
    std::printf(
        "\nfaults (share of all rolls): ball over the pins %s%%, ball's lowest point over "
        "5 in up %s%%, over 1 in up %s%%, pins' axes overlapping %s%%, ball's centre inside "
        "a pin %s%%, a pin up again after tilting past 45 deg %s%%, a pin counted standing "
        "while leaning 10-45 deg %s%%, a pin counted standing off the deck %s%% (%d rolls)\n",
        Percent(r.overPins, r.rolls).c_str(), Percent(r.lifted, r.rolls).c_str(),
        Percent(r.hopped, r.rolls).c_str(), Percent(r.pinsOverlap, r.rolls).c_str(),
        Percent(r.ballInPin, r.rolls).c_str(), Percent(r.stoodAgain, r.rolls).c_str(),
        Percent(r.leaning, r.rolls).c_str(), Percent(r.offDeckStanding, r.rolls).c_str(),
        r.offDeckStanding);
    std::printf(
        "pins: %d met a kickback, %d of them (%s%%) came back across the deck; rolls with "
        "such a messenger %s%%; pins counted down off the deck %d; of the pins of strikes, "
        "%s%% flew, their lowest point more than 3 in off the lane, %s%% their centre more "
        "than 3 in above an upright pin's\n",
        r.pinsAtWall, r.pinsBack, Percent(r.pinsBack, r.pinsAtWall).c_str(),
        Percent(r.messengerRolls, r.rolls).c_str(), r.countedOffDeck,
        Percent(r.strikePinsRose, r.strikePins).c_str(),
        Percent(r.strikePinsCentreRose, r.strikePins).c_str());
    return 0;
}

// Searches the best aim at ten spins and their mirrors, fits one line through the offsets and
// writes it as a table of four rows, with the raw search results beside it.
int RunStrikeLineTable(const SimRoll& sim, const SimOptions& o) {
    // A table that cannot be written is told before the search, not after it.
    if (const std::string why = host::CheckOutputFile(o.strikeLineTable); !why.empty()) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", why.c_str());
        return 1;
    }
    const SimBatch batch(sim, o.threads);
    const SimSkill skill(batch);
    // The search settings are copied because the options are const; only the range of powers is
    // changed, and the rest stays as the user asked.
    SkillSearch search = o.search;
    // The powers of a throw that means to strike: the power meter's upper part, where the
    // computer stops it.
    search.powerFrom = 0.7f;
    search.powerTo = 1;
    // The lane is the same seen from either side: spin s and 1 - s strike on mirrored lines,
    // offset(1 - s) = -offset(s). Below a spin of 0.5 the wind curls the ball to +x and the
    // strike line is the -x pocket's; above, the +x pocket's; at no wind either. Each spin's
    // search and its mirror's are folded together, and a straight line through them (the
    // offset grows with the wind as the curl does) is the table, so one search's noise does not
    // send the computer off its line.
    constexpr int kSpins = 10;  // 0, 0.05 ... 0.45 and their mirrors
    std::vector<double> spins, folded;
    std::string searched;
    for (int i = 0; i < kSpins; ++i) {
        const float spin = static_cast<float>(i) * 0.05f;
        const SkillAim low = skill.FindAim(spin, 0.02f, o.seed, search);
        const SkillAim high = skill.FindAim(1 - spin, 0.02f, o.seed, search);
        // Each offset is measured from the plain direction at its own spin: 1 - spin for the low
        // one, and 1 - (1 - spin) = spin for the mirrored one.
        const double a = low.direction - (1 - spin), b = high.direction - spin;
        spins.push_back(spin);
        // The mirror's offset has the opposite sign, so subtracting it averages the two: a = 0.030
        // and b = -0.034 fold to 0.032.
        folded.push_back((a - b) / 2);
        // Keeps both searches before folding, with the mirror's sign turned, so the two columns
        // can be compared directly: the closer they are, the less noise the searches had.
        char row[200];
        std::snprintf(row, sizeof row, "%s    [%.2f, %.4f, %.4f]", searched.empty() ? "" : ",\n",
                      spin, a, -b);
        searched += row;
    }
    // A least-squares line, then again without the spins more than 0.03 off it (a search that
    // took the other pocket).
    double slope = 0, at0 = 0;
    std::vector<bool> use(spins.size(), true);
    // The first pass fits all ten spins and marks those within 0.03 of the line; the second fits
    // only the marked ones. The marks made at the end of the second pass are not used again.
    for (int pass = 0; pass < 2; ++pass) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < spins.size(); ++i) {
            if (!use[i]) continue;
            n += 1, sx += spins[i], sy += folded[i], sxx += spins[i] * spins[i],
                sxy += spins[i] * folded[i];
        }
        // The usual closed form for the slope and the value at spin 0. The divisor is 0 unless at
        // least two different spins are still in use.
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        at0 = (sy - slope * sx) / n;
        for (std::size_t i = 0; i < spins.size(); ++i)
            use[i] = std::fabs(at0 + slope * spins[i] - folded[i]) <= 0.03;
    }
    std::string rows;
    auto row = [&](double spin, double offset) {
        char text[80];
        std::snprintf(text, sizeof text, "%s    {\"spin\": %.3f, \"offset\": %.4f}",
                      rows.empty() ? "" : ",\n", spin, offset);
        rows += text;
    };
    // Straight on each side; the jump between the pockets inside the spins of no wind.
    row(0, at0);
    // These two rows sit 0.00625 either side of 0.5. With at0 = 0.05 and slope = -0.04 the offset
    // here is 0.05 - 0.01975 = 0.03025, the next row has -0.03025 and the last one -0.05, so the
    // mirror rule holds exactly in the table.
    row(0.49375, at0 + slope * 0.49375);
    row(0.50625, -(at0 + slope * 0.49375));
    row(1, -at0);
    // Sixteen hex digits and the terminator fit in the 20 characters. The fingerprint ties the
    // table to the lane it was searched on.
    char fingerprint[20];
    std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                  static_cast<unsigned long long>(LaneFingerprint(sim)));
    // "offsets" holds the fitted rows and "searched" the raw ones. Both lists were joined with
    // ",\n" between their rows, so only the brackets and a closing newline are added here.
    const std::string table =
        "{\n  \"_comment\": \"the strike line against the wind: the best direction at a spin is 1 "
        "- spin + offset, straight between the rows; written by tools/make_strike_line from the "
        "lane whose fingerprint this is. searched: [spin, offset at spin, minus the offset at 1 - "
        "spin] of the aim search\",\n  \"fingerprint\": \"" +
        std::string(fingerprint) + "\",\n  \"offsets\": [\n" + rows + "\n  ],\n" +
        "  \"searched\": [\n" + searched + "\n  ]\n}\n";
    // Written whole or not at all, the failure named.
    if (const std::string why = host::WriteOutputFile(o.strikeLineTable, table); !why.empty()) {
        std::fprintf(stderr, "vellary sim: cannot write %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// Times o.bench rolls on a single lane and prints the speed in three ways: whole rolls, simulated
// time against processor time, and the roll without its setup.
int RunBench(const SimRoll& sim, const SimOptions& o) {
    // One world on this one thread, as each thread of a batch has.
    const auto lane = sim.MakeLane();
    // The smallest square grid that holds all the rolls, at least 2 wide because GridValue divides
    // by side - 1. For 10 rolls the side is 4.
    const int side = std::max(2, static_cast<int>(std::ceil(std::sqrt(o.bench))));
    double simulated = 0, rollCpu = 0;
    // Both clocks start after the lane is made, so building it is not part of the times.
    // std::clock counts processor time, the steady clock elapsed time.
    const std::clock_t cpuStart = std::clock();
    std::int64_t ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < o.bench; ++i) {
        SimThrow shot = o.shot;
        if (!o.aimed) {
            // Direction varies fastest here, the other way round from RunGrid. With a side of 4,
            // roll 9 has direction index 1 (1/3) and power index 2 (2/3). Spreading the throws
            // keeps the average from resting on one kind of roll.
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
    // For example, 100 rolls in 2 s of processor time are 50 rolls a second and 20 ms a roll.
    std::printf(
        "%d rolls: %.3f s of processor time (%.3f s wall): %.1f rolls/s on one core, %.2f ms "
        "per roll (rack, %.1f s aim and the 8 s roll; %s)\n",
        o.bench, cpu, wall, o.bench / cpu, cpu / o.bench * 1000, o.settings.aimSeconds,
        o.settings.reuseWorld ? "one world reused" : "a fresh world each roll");
    // The factor credits each roll with its full 8 s even when it stopped early: 100 rolls in 2 s
    // give 800 / 2 = 400 x. The simulated seconds beside it are what was really stepped.
    std::printf(
        "simulated-to-processor time: %.0f x counting 8 s per roll; %.1f s simulated per "
        "roll (early stop included), %.1f ticks\n",
        8.0 * o.bench / cpu, simulated / o.bench, static_cast<double>(ticks) / o.bench);
    // This uses the processor time that each result reports for its own roll, not the clock around
    // the loop.
    std::printf(
        "the 8 s roll alone (launch to count, the rack already standing): %.2f ms, %.0f x "
        "real time\n",
        rollCpu / o.bench * 1000, 8.0 * o.bench / rollCpu);
    return 0;
}

}  // namespace

// The lane must be ready before anything is thrown. After that the first option that is set wins,
// in the order tested here: with both skill and grid set, only the skill run happens. With none of
// them set, the single roll is thrown.
int RunSimulator(const SimOptions& o) {
    SimRoll sim(o.settings);
    std::string error;
    if (!sim.Ready(error)) {
        std::fprintf(stderr, "vellary sim: %s\n", error.c_str());
        return 1;
    }
    if (o.computer != 0) return RunComputer(sim, o);
    if (o.skill) return RunSkill(sim, o);
    if (o.realism > 0) return RunRealism(sim, o);
    if (!o.strikeLineTable.empty()) return RunStrikeLineTable(sim, o);
    if (o.bench > 0) return RunBench(sim, o);
    if (o.grid) return RunGrid(sim, o);
    return RunOne(sim, o);
}

}  // namespace vellary::tools
