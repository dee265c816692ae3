#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace vellary::host {
class HeadlessBackend;
}

namespace vellary::app {

class GameLoop;

// A headless run told as a short text a person can read, line by line as it happens:
//
//   +4 screen SinglePlay
//   +141 sound play BallRoll, unmute BallRoll
//   +479 ball Frame 1, roll 1: standing 0101000000 score 8 hash 2fa6ddf851211e8e | Pin0..9.txt=...
//   +0 sound play BallReady
//
// Each line starts with the frames run since the line before it, so a change of timing in one
// ball moves only the line after it, not every line to the end. A ball counted on the lane is one
// line: its frame and roll of the game, the pins left standing (pin 0 first, 1 standing), the
// running score as the top bar shows it (each player's, "/" between), the world's state hash as the
// ball came to be counted, and the saved files that changed with their new values (a run of
// one-character files Name0..Name9 is one entry). Files that change without a ball make a
// "files" line of their own. A sound shows when it changes what is heard: every play, and a mute
// or unmute that changes the source's state. A screen loaded, pushed or popped is one line.
//
// Screen writes the whole screen once, each element on one line (its name, its kind, and its
// other values but those it has as most elements do: active, shown, centred, plain, upright,
// scale 1, pivot in the middle, font 32 in the usual text colour, no tag, text, handler, clip or
// parent), with the data folder's files,
// the statics and what was asked of the adverts, the bridge and the system.
class Transcript {
  public:
    explicit Transcript(std::ostream& out) : out_(out) {}

    // After each frame the game ran.
    void Frame(GameLoop& game, const host::HeadlessBackend& backend);
    // The screen as it stands now, under a heading line.
    void Screen(const GameLoop& game, const host::HeadlessBackend& backend, const std::string& why);

  private:
    void Sounds(const host::HeadlessBackend& backend);
    void Line(const std::string& text);
    std::string FilesChanged(const GameLoop& game);

    std::ostream& out_;
    std::int64_t frame_ = 0;
    std::int64_t stamped_ = 0;  // the frame of the last line
    std::string screen_;
    std::string pushed_;
    std::size_t soundsSeen_ = 0;
    std::map<std::string, bool> muted_;
    std::int64_t fileChanges_ = -1;
    nlohmann::json files_ = nlohmann::json::object();
    std::int64_t rolls_ = 0;
    bool tenthStrike_ = false;  // the last tenth frame seen opened with a strike
    const void* thrower_ = nullptr;
    // The world's state hash at the end of the last frame: a ball's line shows the one of the
    // frame before its count, where the pins have come to rest.
    std::uint64_t worldBefore_ = 0;
};

}  // namespace vellary::app
