#include "tools/SimComputer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "host/Host.h"
#include "host/MemoryFiles.h"
#include "host/core/OfflineAds.h"
#include "host/core/RecordingJavaBridge.h"
#include "host/core/SystemState.h"
#include "host/core/TaskQueue.h"
#include "host/headless/Pcg32.h"
#include "host/physics/PhysicsScene.h"
#include "host/ui/UiTree.h"
#include "lane/Lane.h"
#include "lane/ThrowController.h"
#include "modes/Computer.h"
#include "rules/Game.h"
#include "rules/MatchSaves.h"

namespace vellary::tools {

namespace {

// Shared by the physics step, the input's frame time and Play's clock, so the three stay in step
// and game time does not depend on the machine's speed.
constexpr float kFrameSeconds = 1.0f / 60;

// Nobody touches the lane; the frame is the headless host's; the draws are the game's own.
class ComputerInput : public host::Input {
  public:
    explicit ComputerInput(std::uint64_t seed) : random_(seed) {}
    int TouchCount() const override { return 0; }
    host::Touch GetTouch(int) const override { return {}; }
    int ScreenHeight() const override { return 1280; }
    bool BackKeyHeld() const override { return false; }
    host::RuntimePlatform Platform() const override { return host::RuntimePlatform::Headless; }
    bool HasBackKey() const override { return false; }
    float DeltaTime() const override { return kFrameSeconds; }
    float Random(float lo, float hi) override { return random_.Uniform(lo, hi); }

  private:
    host::Pcg32 random_;
};

// The computer's game: one player's running score, the computer on every turn.
class ComputerAlone : public lane::ThrowCallbacks {
  public:
    ComputerAlone(host::Host& host, lane::Lane& lane, int level)
        : throw_(host, lane, elements_, *this),
          computer_(host.input, game.Standing),
          level_(level) {
        elements_.Find(host.ui);
        throw_.Level = lane::MeterSpeed(level);
        throw_.StartChk = true;
    }

    lane::ThrowController& Throw() { return throw_; }
    ComputerGame result;
    rules::Game game;

  private:
    rules::RollState& Rolls() override { return game; }
    lane::RollOutcome ScoreRoll(const lane::RollResult& roll) override {
        const std::int32_t g = game.GameRound();
        const std::int32_t f = game.FallCntBefore() + roll.count.fell;
        game.Score(roll.count);
        ++result.rolls;
        if (g <= 18 && g % 2 == 0 && f == 10) ++result.frameStrikes;
        if (g <= 19 && g % 2 != 0 && f == 10) ++result.frameSpares;
        return {game.Over(), game.NextRack()};
    }
    void CloseBoard() override {}
    bool PlayerThrows() const override { return false; }
    void AfterAimingPhase() override { computer_.Step(throw_, level_); }

    lane::ThrowElements elements_;
    lane::ThrowController throw_;
    modes::Computer computer_;
    int level_;
};

// A headless host of the simulator's own for one game, its files in memory.
struct GameHost {
    explicit GameHost(const SimSettings& settings, std::uint64_t seed)
        : scene(settings.physics, settings.pin), input(seed), host{scene, ui,  audio, input, system,
                                                                   files, ads, java,  tasks} {}
    host::PhysicsScene scene;
    host::UiTree ui;
    host::SilentAudio audio;
    ComputerInput input;
    host::SystemState system;
    host::MemoryFiles files;
    host::OfflineAds ads;
    host::RecordingJavaBridge java;
    host::TaskQueue tasks;
    // Stays last: it is put together from the members above, which must be built before it.
    host::Host host;
};

// Mixes the three numbers with wrapping unsigned arithmetic, so a game's draws depend on nothing
// but seed, level and game number. Seed 0, level 1, game 0 gives 1 << 40, and game 1 changes that
// by the last multiplier.
std::uint64_t GameSeed(std::uint64_t seed, int level, int game) {
    std::uint64_t s = seed * 0x9E3779B97F4A7C15ULL;
    s ^= static_cast<std::uint64_t>(level) << 40;
    s ^= static_cast<std::uint64_t>(game) * 0xBF58476D1CE4E5B9ULL;
    return s;
}

}  // namespace

SimComputer::SimComputer(const SimRoll& sim, int threads) : sim_(sim), threads_(threads) {
    if (threads_ < 1)
        threads_ = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

ComputerGame SimComputer::Play(int level, std::uint64_t seed, int game) const {
    GameHost g(sim_.Settings(), GameSeed(seed, level, game));
    if (sim_.LaneJson()) g.scene.LoadLane(*sim_.LaneJson());
    lane::Lane lane(g.scene, g.audio);
    ComputerAlone alone(g.host, lane, level);
    lane.GetPin();
    lane.GetSphere();
    double t = 0;
    while (alone.Throw().Phase() != lane::ThrowPhase::Over && t < kCapSeconds) {
        g.scene.Advance(kFrameSeconds);
        alone.Throw().Frame();
        t += kFrameSeconds;
    }
    ComputerGame result = alone.result;
    result.finished = alone.Throw().Phase() == lane::ThrowPhase::Over;
    const rules::PlayerScore record = alone.game.Record();
    result.score = record.CurrentScore;
    result.strikes = record.Strike;
    result.spares = record.Spare;
    result.seconds = t;
    return result;
}

std::vector<ComputerGame> SimComputer::PlayMany(int level, std::uint64_t seed, int games) const {
    std::vector<ComputerGame> results(games);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < games;)
            results[i] = Play(level, seed, i);
    };
    const int helpers = std::min(threads_, games) - 1;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    work();
    for (auto& th : pool)
        th.join();
    return results;
}

// Unfinished games are counted and otherwise left out, so a hang cannot pull the mean down. With
// no finished game the means and rates keep their zeros.
ComputerTally SimComputer::Tally(int level, const std::vector<ComputerGame>& games) {
    ComputerTally t;
    t.level = level;
    double sum = 0, sumSq = 0;
    int frames = 0, strikeFrames = 0, spareChances = 0, spares = 0;
    bool first = true;
    for (const ComputerGame& g : games) {
        if (!g.finished) {
            ++t.unfinished;
            continue;
        }
        ++t.games;
        sum += g.score;
        sumSq += static_cast<double>(g.score) * g.score;
        frames += 10;
        strikeFrames += g.frameStrikes;
        // Only frames not opened with a strike can be spared: 4 strike frames leave 6 chances in
        // that game.
        spareChances += 10 - g.frameStrikes;
        spares += g.frameSpares;
        t.strikesPerGame += g.strikes;
        t.sparesPerGame += g.spares;
        // The first finished game sets both ends; starting from 0 instead, worst could never rise
        // above 0.
        t.best = first ? g.score : std::max(t.best, g.score);
        t.worst = first ? g.score : std::min(t.worst, g.score);
        first = false;
    }
    if (t.games > 0) {
        t.mean = sum / t.games;
        // Mean of the squares less the square of the mean: scores 100 and 140 give 14800 - 14400 =
        // 400, so sd is 20. The max keeps a tiny negative rounding error out of the square root.
        t.sd = std::sqrt(std::max(0.0, sumSq / t.games - t.mean * t.mean));
        t.strikeRate = static_cast<double>(strikeFrames) / frames;
        t.spareRate = spareChances ? static_cast<double>(spares) / spareChances : 0;
        t.strikesPerGame /= t.games;
        t.sparesPerGame /= t.games;
    }
    return t;
}

}  // namespace vellary::tools
