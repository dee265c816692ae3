#pragma once

#include "host/Types.h"

namespace vellary::host {

// Each element may carry one sound source (its clip comes with the scene or the model).
// A muted source keeps playing silently; unmuting lets the rest be heard.
class Audio {
  public:
    virtual ~Audio() = default;
    // Plays the element's clip from its start; an element without a source plays nothing.
    virtual void Play(Element e) = 0;
    virtual void Mute(Element e) = 0;
    virtual void Unmute(Element e) = 0;
};

// Plays nothing: rolls simulated or replayed make no sound of their own.
class SilentAudio : public Audio {
  public:
    void Play(Element) override {}
    void Mute(Element) override {}
    void Unmute(Element) override {}
};

}  // namespace vellary::host
