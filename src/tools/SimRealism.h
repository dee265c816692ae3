#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/SimBatch.h"
#include "tools/SimSkill.h"

namespace vellary::tools {

// Rolls spread around each spin's strike line, read as a lane designer reads real lanes: every
// roll mirrored so the ball comes in on the head pin's 1-3 side (the 3 pin's side, +x), its
// boards off the head pin and its entry angle (positive: toward the head pin's line), what it
// carried and left, and what a real lane never shows (SimFaults).
struct RealismBand {
    float from = 0, to = 0;  // boards off the head pin
    int rolls = 0, strikes = 0, splits = 0;
    std::map<std::string, int> leaves;
};

struct RealismReport {
    RealismReport();
    std::vector<SkillAim> aims;  // the searched aim of each of the skill spins
    int rolls = 0;
    int reached = 0;  // rolls whose ball came down to the head pin's z within 6.4 boards
    int strikes = 0, splits = 0;
    std::vector<RealismBand> bands;  // 0-1, 1-2, 2-3, 3-4, 4-5, 5-6.4 boards
    // The same bands apart for balls running toward the head pin's line (entry angle above 0)
    // and away from it (0 or less).
    std::vector<RealismBand> bandsToward, bandsAway;
    // Pocket hits (2-4 boards) toward the head pin that left one pin: which pin, how often.
    std::map<std::string, int> pocketSingles;
    std::map<int, std::array<int, 2>> carry;  // 2-4 boards: by whole degrees, rolls and strikes
    std::array<int, 10> left{};               // rolls leaving each pin (mirrored) standing
    // The same rolls mirrored by the thrower's hand instead, so that every ball's wind pushes
    // it toward -x: a ball that crosses the head pin's line counts on the side it ended on.
    std::array<int, 10> leftByHand{};
    // Entry angles of the rolls that reached the head pin: all spins, the strongest spins
    // (spin 0.15 or less, 0.85 or more: a wind of 28 or more) and the rest; p5, p50, p95.
    std::array<float, 3> anglesAll{}, anglesStrong{}, anglesMild{};
    // Rolls with each fault, in SimFaults' order.
    int overPins = 0, lifted = 0, pinsOverlap = 0, ballInPin = 0, stoodAgain = 0, leaning = 0;
    int hopped = 0, offDeckStanding = 0;
    // What the pins did, over all rolls: pins that met a kickback and came back across the
    // deck off one, rolls with such a messenger, pins counted down off the deck; the pins of
    // strikes, and those of them whose lowest point rose 3 in off the lane.
    int pinsAtWall = 0, pinsBack = 0, messengerRolls = 0, countedOffDeck = 0;
    int strikePins = 0, strikePinsRose = 0, strikePinsCentreRose = 0;
    // The entry angles of the rolls that reached, by the strength of their spin, for the
    // percentiles above (filled by Count, read by Finish).
    std::vector<float> strongAngles, mildAngles;
    // Strikes of the rolls 2-4 boards off with an entry angle in [from, to) degrees.
    double CarryShare(int from, int to) const;
    int CarryRolls(int from, int to) const;
};

// The throws of a realism run: spin uniform in 0.05-0.95, the direction uniform within
// kRealismSpread of the strike line at that spin (the searched aims, joined by straight lines
// and carried on past the outer ones), power uniform in 0.4-1. Drawn before any roll from
// the seed alone.
inline constexpr float kRealismSpread = 0.09f;
std::vector<SimThrow> RealismThrows(const std::vector<SkillAim>& aims, int rolls,
                                    std::uint64_t seed);
// The strike line's direction at a spin, from the aims of the skill spins.
float StrikeLine(const std::vector<SkillAim>& aims, float spin);
// The rack mirrored across the lane's centre line (pin k and its mirror swap).
std::array<bool, 10> Mirrored(const std::array<bool, 10>& standing);

class SimRealism {
  public:
    explicit SimRealism(const SimBatch& batch) : batch_(batch) {}
    // The aims: the skill search at each skill spin with a sure hand (sigma 0.02).
    std::vector<SkillAim> Aims(std::uint64_t seed, const SkillSearch& search = {}) const;
    RealismReport Run(const std::vector<SkillAim>& aims, int rolls, std::uint64_t seed) const;
    // How one roll's result counts into a report (the tests build faults by hand).
    static void Count(const SimThrow& shot, const SimResult& r, RealismReport& report);
    // The percentiles, once every roll is counted.
    static void Finish(RealismReport& report);

  private:
    const SimBatch& batch_;
};

}  // namespace vellary::tools
