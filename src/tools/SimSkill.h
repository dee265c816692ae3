#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/SimBatch.h"

namespace vellary::tools {

// How the best aim of a spin is found: a coarse grid of exact throws over the whole meter
// range, each cell scored by the strikes and pins of its 3 x 3 neighbourhood (a lone lucky cell
// is no aim); the best few cells are refined on a 3 x 3 grid half a step fine around them, then
// around the best aim a quarter step fine, and so on; every refined aim is scored by the strikes
// of a set of jittered throws drawn with the thrower's own sigma, the same jitters for every
// aim.
struct SkillSearch {
    int directions = 41;    // coarse grid across the direction meter, 0 to 1
    int powers = 9;         // coarse grid up the power meter, 0 to 1
    int candidates = 4;     // coarse cells refined
    int jitterThrows = 24;  // jittered throws scoring each refined aim
    int passes = 3;         // refining passes: half, quarter and eighth of a coarse step
    // The powers searched (the whole meter, or a thrower's own part of it).
    float powerFrom = 0, powerTo = 1;
};

// The spins a player may pick, from a strong wind to the right to a strong wind to the left.
inline constexpr std::array<float, 5> kSkillSpins = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

struct SkillAim {
    float spin = 0.5f;
    float direction = 0.5f;
    float power = 0.5f;
};

// Where a throw aimed at a power lands on the power bar, which climbs and starts again from 0
// past the top: a throw stopped a little late past full power is a weak one, one stopped early
// short of 0 is the last climb's top.
float PowerMeter(double value);

// The p-th fraction of the values, nearest rank (0 when there are none).
float Percentile(std::vector<float> values, double p);

// Where a run of throws met the head pin's line: boards from its centre (+ toward +x) and the
// angle of the ball's path (degrees, + toward +x), over the rolls that came that far.
struct SkillSpread {
    int reached = 0;
    float boardsP10 = 0, boardsP50 = 0, boardsP90 = 0, boardsSd = 0;
    float angleMean = 0, angleSd = 0;
};

// What a run of throws left.
struct SkillTally {
    int rolls = 0;
    int strikes = 0;
    int pins = 0;  // pins down, summed
    int splits = 0;
    // What the rolls that were no strike left standing, as bowlers write it ("7-10"): how often.
    std::map<std::string, int> leaves;
    // How each roll that reached the head pin came in: the thrower's spread at the pins, which
    // bounds the strikes more than anything the pins do.
    std::vector<float> entryBoards, entryAngles;
    double StrikeShare() const { return rolls ? static_cast<double>(strikes) / rolls : 0; }
    double MeanPins() const { return rolls ? static_cast<double>(pins) / rolls : 0; }
    double SplitShare() const { return rolls ? static_cast<double>(splits) / rolls : 0; }
    SkillSpread Spread() const;
    void Add(const SkillTally& other);
    // The most common leaves, most common first (ties in the bowlers' order of names).
    std::vector<std::pair<std::string, int>> CommonLeaves(std::size_t count) const;
};

// A thrower of a given skill on the simulated lane: every meter value is drawn from a normal
// distribution around the aim with the thrower's sigma, the spin and direction held to the meters'
// 0-1, the power wrapping past the top as the game's bar does. Seeded draws
// from the game's own PCG32, made before the rolls start, so the figures do not depend on the
// thread count.
class SimSkill {
  public:
    explicit SimSkill(const SimBatch& batch) : batch_(batch) {}

    SkillAim FindAim(float spin, float sigma, std::uint64_t seed,
                     const SkillSearch& search = {}) const;
    SkillTally Throw(const SkillAim& aim, float sigma, int rolls, std::uint64_t seed) const;
    // A careless thrower: every meter uniform at random in 0-1.
    SkillTally ThrowUniform(int rolls, std::uint64_t seed) const;

  private:
    SkillTally Tally(std::vector<SimThrow> throws) const;
    const SimBatch& batch_;
};

}  // namespace vellary::tools
