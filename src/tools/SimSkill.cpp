#include "tools/SimSkill.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "host/headless/Pcg32.h"
#include "rules/Leave.h"

namespace vellary::tools {

using host::Pcg32;

namespace {

// One stream of draws per purpose and spin, so asking for more rolls leaves the search alone.
std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t purpose, float spin) {
    // The spin enters in thousandths, so 0.3 gives 300 in the upper half, and spins that round to
    // the same thousandth share a stream.
    std::uint64_t z = seed ^ (purpose * 0x9e3779b97f4a7c15ULL) ^
                      (static_cast<std::uint64_t>(std::lround(spin * 1000)) << 32);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A standard normal draw (Box-Muller), from two 32-bit draws.
double Normal(Pcg32& rng) {
    // The added half keeps u1 above 0, where the logarithm would be infinite. The smallest u1 is
    // 2^-33, so no draw lies further out than about 6.8.
    const double u1 = (static_cast<double>(rng.Next()) + 0.5) / 4294967296.0;
    const double u2 = static_cast<double>(rng.Next()) / 4294967296.0;
    return std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// A draw past either end lands on the end itself and is not drawn again, so aims near 0 or 1 pile
// throws up there.
float Meter(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// Offsets in units of sigma; Jittered scales them, so one set serves any aim and any sigma.
struct Jitter {
    double spin, direction, power;
};

// Draws run in sequence, so a longer list from the same seed begins with the shorter one. The
// count must not be negative.
std::vector<Jitter> Jitters(int count, std::uint64_t seed) {
    Pcg32 rng(seed);
    std::vector<Jitter> out(count);
    for (auto& j : out) {
        j.spin = Normal(rng);
        j.direction = Normal(rng);
        j.power = Normal(rng);
    }
    return out;
}

SimThrow Jittered(const SkillAim& aim, float sigma, const Jitter& j) {
    SimThrow t;
    t.spin = Meter(aim.spin + sigma * j.spin);
    t.direction = Meter(aim.direction + sigma * j.direction);
    t.power = PowerMeter(aim.power + sigma * j.power);
    return t;
}

// These values go into the seeds: changing one changes the throws that a given seed yields.
enum Purpose : std::uint64_t { kSearchJitter = 1, kThrows = 2, kUniform = 3 };

// Mean and standard deviation.
std::pair<float, float> MeanSd(const std::vector<float>& v) {
    if (v.empty()) return {0.0f, 0.0f};
    double sum = 0, squares = 0;
    for (float x : v)
        sum += x;
    const double mean = sum / static_cast<double>(v.size());
    for (float x : v)
        squares += (x - mean) * (x - mean);
    // Divides by the count, not the count less one, so a single value has a deviation of 0.
    return {static_cast<float>(mean),
            static_cast<float>(std::sqrt(squares / static_cast<double>(v.size())))};
}

}  // namespace

float PowerMeter(double value) {
    double v = std::fmod(value, 1.0);
    if (v < 0) v += 1;
    if (v == 0 && value > 0) v = 1;  // the top itself is full power
    return static_cast<float>(v);
}

// Takes a copy because it sorts. With five values, p = 0.9 gives 3.6, which rounds to index 4, the
// largest. p must lie in 0-1 or the index leaves the list.
float Percentile(std::vector<float> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto i =
        static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[i];
}

SkillSpread SkillTally::Spread() const {
    SkillSpread s;
    s.reached = static_cast<int>(entryBoards.size());
    s.boardsP10 = Percentile(entryBoards, 0.1);
    s.boardsP50 = Percentile(entryBoards, 0.5);
    s.boardsP90 = Percentile(entryBoards, 0.9);
    s.boardsSd = MeanSd(entryBoards).second;
    std::tie(s.angleMean, s.angleSd) = MeanSd(entryAngles);
    return s;
}

// Keeps the raw entry values of both runs, since percentiles of the joined run cannot be had from
// two finished spreads.
void SkillTally::Add(const SkillTally& other) {
    rolls += other.rolls;
    strikes += other.strikes;
    pins += other.pins;
    splits += other.splits;
    for (const auto& [leave, n] : other.leaves)
        leaves[leave] += n;
    entryBoards.insert(entryBoards.end(), other.entryBoards.begin(), other.entryBoards.end());
    entryAngles.insert(entryAngles.end(), other.entryAngles.begin(), other.entryAngles.end());
}

std::vector<std::pair<std::string, int>> SkillTally::CommonLeaves(std::size_t count) const {
    std::vector<std::pair<std::string, int>> out(leaves.begin(), leaves.end());
    // The map hands the leaves over in name order, and the stable sort keeps that order among
    // equal counts.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > count) out.resize(count);
    return out;
}

SkillTally SimSkill::Tally(std::vector<SimThrow> throws) const {
    SkillTally tally;
    for (SimThrow& t : throws)
        t.readEntry = true;
    for (const SimResult& r : batch_.Roll(throws)) {
        ++tally.rolls;
        if (r.entry.reached) {
            tally.entryBoards.push_back(r.entry.boards);
            tally.entryAngles.push_back(r.entry.angle);
        }
        tally.strikes += r.pinsDown == 10;
        tally.pins += r.pinsDown;
        tally.splits += rules::IsSplit(r.standing);
        if (r.pinsDown < 10) ++tally.leaves[rules::LeaveName(r.standing)];
    }
    return tally;
}

SkillAim SimSkill::FindAim(float spin, float sigma, std::uint64_t seed,
                           const SkillSearch& search) const {
    const int nd = std::max(2, search.directions), np = std::max(2, search.powers);
    const float lo = search.powerFrom, hi = search.powerTo;
    const float stepD = 1.0f / static_cast<float>(nd - 1),
                stepP = (hi - lo) / static_cast<float>(np - 1);
    std::vector<SimThrow> grid;
    for (int d = 0; d < nd; ++d)
        for (int p = 0; p < np; ++p)
            grid.push_back(
                {spin, static_cast<float>(d) * stepD, lo + static_cast<float>(p) * stepP});
    const auto exact = batch_.Roll(grid);
    auto pinsAt = [&](int d, int p) {
        return exact[static_cast<std::size_t>(d) * np + p].pinsDown;
    };

    // Neighbourhood score: strikes first, pins down to break ties.
    std::vector<int> near(grid.size());
    for (int d = 0; d < nd; ++d)
        for (int p = 0; p < np; ++p) {
            int s = 0;
            for (int i = std::max(0, d - 1); i <= std::min(nd - 1, d + 1); ++i)
                for (int k = std::max(0, p - 1); k <= std::min(np - 1, p + 1); ++k)
                    s += (pinsAt(i, k) == 10 ? 100 : 0) + pinsAt(i, k);
            near[static_cast<std::size_t>(d) * np + p] = s;
        }
    std::vector<std::size_t> order(grid.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return near[a] > near[b]; });
    order.resize(std::min<std::size_t>(order.size(), std::max(1, search.candidates)));

    const auto jitters =
        Jitters(std::max(1, search.jitterThrows), StreamSeed(seed, kSearchJitter, spin));
    // Strikes of the jittered throws around each aim, then their pins.
    SkillAim best;
    int bestStrikes = -1, bestPins = -1;
    auto score = [&](const std::vector<SkillAim>& aims) {
        std::vector<SimThrow> throws;
        for (const auto& aim : aims)
            for (const auto& j : jitters)
                throws.push_back(Jittered(aim, sigma, j));
        const auto results = batch_.Roll(throws);
        for (std::size_t a = 0; a < aims.size(); ++a) {
            int strikes = 0, pins = 0;
            for (std::size_t j = 0; j < jitters.size(); ++j) {
                const int down = results[a * jitters.size() + j].pinsDown;
                strikes += down == 10;
                pins += down;
            }
            if (strikes > bestStrikes || (strikes == bestStrikes && pins > bestPins)) {
                best = aims[a];
                bestStrikes = strikes;
                bestPins = pins;
            }
        }
    };
    auto around = [&](const std::vector<SkillAim>& centres, float step) {
        std::vector<SkillAim> aims;
        for (const SkillAim& c : centres)
            for (int i = -1; i <= 1; ++i)
                for (int k = -1; k <= 1; ++k)
                    aims.push_back({spin, std::clamp(c.direction + i * stepD * step, 0.0f, 1.0f),
                                    std::clamp(c.power + k * stepP * step, lo, hi)});
        return aims;
    };
    std::vector<SkillAim> cells;
    cells.reserve(order.size());
    for (std::size_t cell : order)
        cells.push_back({spin, grid[cell].direction, grid[cell].power});
    score(around(cells, 0.5f));
    // Each finer pass halves the step around the best aim so far: a narrow strike band (a
    // sure hand at no wind) lies between the coarse cells.
    float step = 0.25f;
    for (int pass = 1; pass < search.passes; ++pass, step /= 2)
        score(around({best}, step));
    return best;
}

// Uses another stream than the search, so an aim is not measured on the very jitters that picked
// it.
SkillTally SimSkill::Throw(const SkillAim& aim, float sigma, int rolls, std::uint64_t seed) const {
    std::vector<SimThrow> throws;
    for (const auto& j : Jitters(rolls, StreamSeed(seed, kThrows, aim.spin)))
        throws.push_back(Jittered(aim, sigma, j));
    return Tally(throws);
}

SkillTally SimSkill::ThrowUniform(int rolls, std::uint64_t seed) const {
    Pcg32 rng(StreamSeed(seed, kUniform, 0));
    std::vector<SimThrow> throws(rolls);
    for (auto& t : throws) {
        t.spin = rng.Uniform(0, 1);
        t.direction = rng.Uniform(0, 1);
        t.power = rng.Uniform(0, 1);
    }
    return Tally(throws);
}

}  // namespace vellary::tools
