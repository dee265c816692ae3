#pragma once

#include <functional>
#include <unordered_map>

#include "host/Audio.h"
#include "screens/AppContext.h"

namespace vellary::app {

// The game's sound through the player's two switches, sound effects and music (a looped source
// is music). A source whose switch is off is muted on the platform whatever its screen asks, and
// plays muted; switched on again it sounds as its screen last asked, music already playing
// heard again from where it is. With both switches on every call goes through as it came.
class SwitchedAudio : public host::Audio {
  public:
    using IsMusic = std::function<bool(host::Element)>;
    SwitchedAudio(host::Audio& platform, const screens::AppContext& app, IsMusic isMusic)
        : platform_(platform), app_(app), isMusic_(std::move(isMusic)) {}

    void Play(host::Element e) override;
    void Mute(host::Element e) override;
    void Unmute(host::Element e) override;

    // A switch changed since the last call reaches the sources already sounding.
    void ApplySwitches();
    // The screens' elements are gone: their sources are forgotten.
    void Forget() { sources_.clear(); }

  private:
    struct Source {
        bool music = false;
        bool asked = false;  // the screen asked for it muted
        bool muted = false;  // muted on the platform
    };
    Source& SourceOf(host::Element e);
    bool On(const Source& s) const { return s.music ? app_.MusicOn : app_.SoundOn; }

    host::Audio& platform_;
    const screens::AppContext& app_;
    IsMusic isMusic_;
    std::unordered_map<host::Element, Source> sources_;
    bool soundOn_ = true, musicOn_ = true;  // as last applied
};

}  // namespace vellary::app
