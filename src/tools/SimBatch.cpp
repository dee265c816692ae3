#include "tools/SimBatch.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace vellary::tools {

SimBatch::SimBatch(const SimRoll& sim, int threads) : sim_(sim), threads_(threads) {
    if (threads_ < 1)
        threads_ = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<SimResult> SimBatch::Roll(const std::vector<SimThrow>& throws) const {
    std::vector<SimResult> results(throws.size());
    std::atomic<std::size_t> next{0};
    // Each thread rolls on a world of its own; a reused world rolls as a fresh one does, so
    // which thread took which throw leaves no trace in the figures.
    auto work = [&] {
        const auto lane = sim_.MakeLane();
        for (std::size_t i; (i = next.fetch_add(1)) < throws.size();)
            results[i] = lane->Roll(throws[i]);
    };
    const int helpers = std::min<int>(threads_, static_cast<int>(throws.size())) - 1;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int t = 0; t < helpers; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    return results;
}

}  // namespace vellary::tools
