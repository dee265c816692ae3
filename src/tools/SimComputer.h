#pragma once

#include <cstdint>
#include <vector>

#include "tools/SimRoll.h"

namespace vellary::tools {

// One whole game the computer played alone at a level.
struct ComputerGame {
    bool finished = false;  // false: the game did not end within its time cap (a hang)
    int score = 0;
    int strikes = 0;       // every strike, bonus balls included (the game's Strike)
    int spares = 0;        // every spare (the game's Spare)
    int frameStrikes = 0;  // frames 1-10 opened with a strike
    int frameSpares = 0;   // frames 1-10 not opened with a strike and cleared by the second ball
    int rolls = 0;
    double seconds = 0;  // game time the game took
};

// The figures of a batch of games at one level.
struct ComputerTally {
    int level = 1;
    int games = 0;
    int unfinished = 0;
    double mean = 0, sd = 0;  // final score (population spread)
    double strikeRate = 0;    // frames opened with a strike, of all frames
    double spareRate = 0;     // spares, of the frames not opened with a strike
    double strikesPerGame = 0, sparesPerGame = 0;
    int best = 0, worst = 0;
};

// Plays games of the computer alone: the real throw controller on a headless lane (physics,
// the pins' count and files), the computer stopping the meters at every roll exactly as it
// does on the versus-computer screen (modes/Computer.h), the meters at the level's speed, and
// the single player's running score. The random draws come from a generator seeded by the
// seed, the level and the game's number, so the same command gives the same figures on any
// number of threads.
class SimComputer {
  public:
    SimComputer(const SimRoll& sim, int threads);
    ComputerGame Play(int level, std::uint64_t seed, int game) const;
    std::vector<ComputerGame> PlayMany(int level, std::uint64_t seed, int games) const;
    static ComputerTally Tally(int level, const std::vector<ComputerGame>& games);

    // Game time after which a game counts as hung (a game takes about five minutes).
    static constexpr double kCapSeconds = 1800;

  private:
    const SimRoll& sim_;
    int threads_;
};

}  // namespace vellary::tools
