#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "host/Audio.h"

namespace vellary::host {

// An element's sound source as the scene describes it.
struct SoundSource {
    std::string clip;  // file stem under assets/sounds; "" = the element has no source
    bool loop = false;
    float volume = 1;  // 0-1
};

// Sound through SDL2_mixer: one mixer channel per element source, clips loaded once from
// assets/sounds/<clip>.ogg. Mute turns the channel's volume to zero and leaves it playing, so
// unmuting lets the rest of the clip be heard. Without an audio device (or with the dummy driver)
// every call still works and nothing is heard.
class SdlAudio : public Audio {
  public:
    using SourceLookup = std::function<SoundSource(Element)>;

    // soundDir: the folder holding the .ogg clips.
    explicit SdlAudio(std::string soundDir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Where an element's clip is found (the UI tree and the 3D scene both carry sources).
    void SetSourceLookup(SourceLookup lookup) { lookup_ = std::move(lookup); }
    // Stops the sources of elements that no longer exist (a screen was unloaded).
    void StopOrphans();
    bool HasDevice() const { return open_; }
    // The element's source is sounding now (muted sources too).
    bool IsPlaying(Element e) const;
    // The mixer volume of the element's channel, 0-128 (0 while muted).
    int VolumeOf(Element e) const;

    void Play(Element e) override;
    void Mute(Element e) override;
    void Unmute(Element e) override;

  private:
    struct Channel {
        int index = -1;
        bool muted = false;
        float volume = 1;
    };
    Mix_Chunk* ChunkFor(const std::string& clip);
    Channel& ChannelFor(Element e);
    void ApplyVolume(const Channel& channel) const;

    std::string soundDir_;
    bool open_ = false;
    SourceLookup lookup_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: the clip failed to load
    std::unordered_map<Element, Channel> channels_;
    int channelCount_ = 0;
};

}  // namespace vellary::host
