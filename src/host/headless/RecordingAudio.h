#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Audio.h"

namespace vellary::host {

// One request made of an element's sound source.
struct SoundEvent {
    std::int64_t frame = 0;  // the frame it was asked in (0: before the first frame)
    std::string action;      // "play", "mute", "unmute"
    std::string clip;
    Element element;
};

// Sound without a device: what was played, muted and unmuted, in order, with the frame.
// An element without a sound source plays nothing and is not recorded.
class RecordingAudio : public Audio {
  public:
    using ClipLookup = std::function<std::string(Element)>;

    // Where an element's clip is found (the game gives it: UI tree, then 3D scene).
    void SetClipLookup(ClipLookup lookup) { lookup_ = std::move(lookup); }
    void SetFrame(std::int64_t frame) { frame_ = frame; }

    void Play(Element e) override { Record(e, "play"); }
    void Mute(Element e) override { Record(e, "mute"); }
    void Unmute(Element e) override { Record(e, "unmute"); }

    const std::vector<SoundEvent>& Events() const { return events_; }

  private:
    void Record(Element e, const char* action);

    ClipLookup lookup_;
    std::int64_t frame_ = 0;
    std::vector<SoundEvent> events_;
};

}  // namespace vellary::host
