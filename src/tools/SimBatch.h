#pragma once

#include <vector>

#include "tools/SimRoll.h"

namespace vellary::tools {

// Rolls a list of throws on several threads, each roll on its own lane, and hands the results
// back in the order of the throws: the figures are the same whatever the thread count.
class SimBatch {
  public:
    // threads < 1: one per processor core.
    SimBatch(const SimRoll& sim, int threads);
    std::vector<SimResult> Roll(const std::vector<SimThrow>& throws) const;
    int Threads() const { return threads_; }

  private:
    const SimRoll& sim_;
    int threads_;
};

}  // namespace vellary::tools
