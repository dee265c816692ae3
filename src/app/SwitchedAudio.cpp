#include "app/SwitchedAudio.h"

namespace vellary::app {

SwitchedAudio::Source& SwitchedAudio::SourceOf(host::Element e) {
    auto it = sources_.find(e);
    if (it != sources_.end()) return it->second;
    Source s;
    s.music = isMusic_ && isMusic_(e);
    return sources_.emplace(e, s).first->second;
}

void SwitchedAudio::Play(host::Element e) {
    Source& s = SourceOf(e);
    // Muted again with every play, so that each play is silent on its own terms.
    if (!On(s)) {
        platform_.Mute(e);
        s.muted = true;
    }
    platform_.Play(e);
}

void SwitchedAudio::Mute(host::Element e) {
    Source& s = SourceOf(e);
    s.asked = true;
    s.muted = true;
    platform_.Mute(e);
}

void SwitchedAudio::Unmute(host::Element e) {
    Source& s = SourceOf(e);
    s.asked = false;
    if (!On(s)) return;
    s.muted = false;
    platform_.Unmute(e);
}

void SwitchedAudio::ApplySwitches() {
    if (app_.SoundOn == soundOn_ && app_.MusicOn == musicOn_) return;
    for (auto& [e, s] : sources_) {
        if ((s.music ? musicOn_ : soundOn_) == On(s)) continue;
        if (!On(s) && !s.muted) {
            platform_.Mute(e);
            s.muted = true;
        } else if (On(s) && s.muted && !s.asked) {
            platform_.Unmute(e);
            s.muted = false;
        }
    }
    soundOn_ = app_.SoundOn;
    musicOn_ = app_.MusicOn;
}

}  // namespace vellary::app
