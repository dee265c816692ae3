#include "tools/SimRealism.h"

#include <algorithm>
#include <cmath>

#include "host/headless/Pcg32.h"
#include "lane/LaneDef.h"
#include "lane/Wind.h"
#include "rules/Leave.h"

namespace vellary::tools {

using lane::kPinCount;

namespace {

// Pin k's mirror across the lane's centre line, in rack order.
constexpr std::array<int, 10> kMirror = {0, 2, 1, 5, 4, 3, 9, 8, 7, 6};
// Past this many boards the ball's line misses the head pin (a ball's and a belly's radius).
constexpr float kHeadPinReach = 6.4f;
// The strongest spins: within 0.05 of the outermost skill spins (0.1 and 0.9), a wind of 28
// or more either way.
constexpr float kStrongWind = 28;

}  // namespace

RealismReport::RealismReport() {
    const float edges[] = {0, 1, 2, 3, 4, 5, kHeadPinReach};
    for (int i = 0; i + 1 < 7; ++i)
        bands.push_back({edges[i], edges[i + 1], 0, 0, 0, {}});
    bandsToward = bandsAway = bands;
}

// The upper degree is excluded: 5 to 7 sums the buckets 5 and 6.
int RealismReport::CarryRolls(int from, int to) const {
    int n = 0;
    for (const auto& [degree, tally] : carry)
        if (degree >= from && degree < to) n += tally[0];
    return n;
}

double RealismReport::CarryShare(int from, int to) const {
    int n = 0, strikes = 0;
    for (const auto& [degree, tally] : carry)
        if (degree >= from && degree < to) n += tally[0], strikes += tally[1];
    return n ? static_cast<double>(strikes) / n : 0;
}

// The mirror map is its own inverse, so mirroring twice gives back the same rack.
std::array<bool, 10> Mirrored(const std::array<bool, 10>& standing) {
    std::array<bool, 10> out{};
    for (int k = 0; k < 10; ++k)
        out[kMirror[k]] = standing[k];
    return out;
}

float StrikeLine(const std::vector<SkillAim>& aims, float spin) {
    if (aims.empty()) return 1 - spin;
    if (aims.size() == 1) return aims[0].direction;
    std::size_t i = 0;
    while (i + 2 < aims.size() && spin > aims[i + 1].spin)
        ++i;
    const SkillAim &a = aims[i], &b = aims[i + 1];
    return a.direction + (b.direction - a.direction) * (spin - a.spin) / (b.spin - a.spin);
}

std::vector<SimThrow> RealismThrows(const std::vector<SkillAim>& aims, int rolls,
                                    std::uint64_t seed) {
    // One generator serves all throws in a fixed order, so adding or moving a draw changes every
    // later throw for the same seed.
    host::Pcg32 rng(seed * 0x9e3779b97f4a7c15ULL + 0x5265616cULL);
    std::vector<SimThrow> throws(static_cast<std::size_t>(std::max(0, rolls)));
    for (SimThrow& t : throws) {
        t.spin = rng.Uniform(0.05f, 0.95f);
        t.direction = StrikeLine(aims, t.spin) + rng.Uniform(-kRealismSpread, kRealismSpread);
        t.power = rng.Uniform(0.4f, 1.0f);
        t.watchFaults = true;
    }
    return throws;
}

std::vector<SkillAim> SimRealism::Aims(std::uint64_t seed, const SkillSearch& search) const {
    const SimSkill skill(batch_);
    std::vector<SkillAim> aims;
    aims.reserve(kSkillSpins.size());
    for (float spin : kSkillSpins)
        aims.push_back(skill.FindAim(spin, 0.02f, seed, search));
    return aims;
}

void SimRealism::Count(const SimThrow& shot, const SimResult& r, RealismReport& report) {
    ++report.rolls;
    const SimFaults& f = r.faults;
    report.overPins += f.overPins;
    report.lifted += f.lifted;
    report.pinsOverlap += f.pinsOverlap;
    report.ballInPin += f.ballInPin;
    report.stoodAgain += f.stoodAgain;
    report.leaning += f.leaning;
    report.hopped += f.hopped;
    report.offDeckStanding += f.offDeckStanding;
    const SimPinAction& a = r.action;
    report.pinsAtWall += a.reachedWall;
    report.pinsBack += a.cameBack;
    report.messengerRolls += a.cameBack > 0;
    report.countedOffDeck += a.countedOffDeck;
    if (r.pinsDown == 10 && !shot.secondRoll) {
        report.strikePins += kPinCount;
        report.strikePinsRose += a.rose;
        report.strikePinsCentreRose += a.centreRose;
    }
    if (!r.entry.reached) return;
    // Mirrored so the ball comes in on the +x side of the head pin (the bowler's right, the 3
    // pin's side), the angle positive when it runs toward the head pin's line.
    const bool mirror = r.entry.boards < 0;
    const float boards = std::fabs(r.entry.boards);
    const float angle = mirror ? r.entry.angle : -r.entry.angle;
    if (boards >= kHeadPinReach) return;
    ++report.reached;
    const auto standing = mirror ? Mirrored(r.standing) : r.standing;
    const bool strike = r.pinsDown == 10;
    const bool split = rules::IsSplit(standing);
    report.strikes += strike;
    report.splits += split;
    // No wind: the head pin's side is the only hand there is.
    const float wind = lane::WindFromSpin(shot.spin);
    const bool mirrorByHand = wind == 0 ? mirror : wind > 0;
    const auto byHand = mirrorByHand ? Mirrored(r.standing) : r.standing;
    for (int k = 0; k < 10; ++k) {
        report.left[k] += standing[k];
        report.leftByHand[k] += byHand[k];
    }
    const std::string leave = strike ? "" : rules::LeaveName(standing);
    for (auto* table : {&report.bands, angle > 0 ? &report.bandsToward : &report.bandsAway})
        for (RealismBand& band : *table) {
            if (boards < band.from || boards >= band.to) continue;
            ++band.rolls;
            band.strikes += strike;
            band.splits += split;
            if (!strike) ++band.leaves[leave];
        }
    if (boards >= 2 && boards < 4 && angle > 0 &&
        std::count(standing.begin(), standing.end(), true) == 1)
        ++report.pocketSingles[leave];
    if (boards >= 2 && boards < 4) {
        auto& tally = report.carry[static_cast<int>(std::floor(angle))];
        ++tally[0];
        tally[1] += strike;
    }
    (std::fabs(wind) >= kStrongWind ? report.strongAngles : report.mildAngles).push_back(angle);
}

// Must run after the last Count. The overall percentiles come from the pooled angles, since
// percentiles of two groups cannot be averaged.
void SimRealism::Finish(RealismReport& report) {
    std::vector<float> all = report.strongAngles;
    all.insert(all.end(), report.mildAngles.begin(), report.mildAngles.end());
    auto three = [](const std::vector<float>& v) {
        return std::array<float, 3>{Percentile(v, 0.05), Percentile(v, 0.5), Percentile(v, 0.95)};
    };
    report.anglesAll = three(all);
    report.anglesStrong = three(report.strongAngles);
    report.anglesMild = three(report.mildAngles);
}

RealismReport SimRealism::Run(const std::vector<SkillAim>& aims, int rolls,
                              std::uint64_t seed) const {
    RealismReport report;
    report.aims = aims;
    const auto throws = RealismThrows(aims, rolls, seed);
    // Results are paired with throws by index below, because Count needs the spin of the throw
    // behind each result.
    const auto results = batch_.Roll(throws);
    for (std::size_t i = 0; i < throws.size(); ++i)
        Count(throws[i], results[i], report);
    Finish(report);
    return report;
}

}  // namespace vellary::tools
