#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "app/GameLoop.h"
#include "host/headless/HeadlessBackend.h"

namespace vellary::testsupport {

// Whether the recorded sound is heard at its end: the source the events pick was played and
// not muted since (a source a switch holds silent plays muted).
bool Heard(const host::RecordingAudio& sound,
           const std::function<bool(const host::SoundEvent&)>& which);

// The game on the headless host, driven as a script would drive it: frames of 1/60 s, touches
// at canvas pixels, buttons pressed by tag, name or handler, the back key. Saved state goes to
// a private temporary directory unless the options name one.
class HeadlessGame {
  public:
    // Loads options.firstScreen at once; Started() tells whether it loaded.
    explicit HeadlessGame(app::GameOptions options = {});

    bool Started() const { return game_->ScreenName() == firstScreen_; }
    void Frames(int n);
    // Frames until at least this much frame time has passed.
    void Seconds(float seconds);
    // A tap on the middle of a shown button over two frames; a hidden or missing button fails
    // the test and presses nothing.
    void Press(const std::string& button);
    // Down, one frame, up, one frame, at canvas pixels (origin bottom-left).
    void Touch(float x, float y);
    // The back key held for one frame, then released for one.
    void Back();

    app::GameLoop& Game() { return *game_; }
    host::HeadlessBackend& Backend() { return backend_; }
    const std::string& DataDirectory() const { return dataDirectory_; }

  private:
    TempDir dir_{"game"};
    host::HeadlessBackend backend_;
    std::string firstScreen_;
    std::string dataDirectory_;
    std::unique_ptr<app::GameLoop> game_;
};

}  // namespace vellary::testsupport
