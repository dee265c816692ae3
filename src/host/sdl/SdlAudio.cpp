/*
 * Gives each element that plays or is muted a mixer channel and keeps its volume and mute state
 * here, so both outlast a single clip and exist without a device. Play asks the lookup what to
 * sound, takes the element's channel, fetches the cached clip and sets the volume before starting
 * it. Until SetSourceLookup has been called, Play and StopOrphans do nothing. StopOrphans hands
 * channels back for reuse once the lookup gives their element no clip.
 */
#include "host/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vellary::host {

namespace {

constexpr int kFirstChannels = 16;

// The sound libraries under SDL write their own lines about a missing device straight to the
// terminal; while the device opens, stderr goes nowhere, and the game says it in one line.
class QuietStderr {
  public:
    QuietStderr() {
        // Text already buffered goes to the real stderr before the descriptor is switched.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio(std::string soundDir) : soundDir_(std::move(soundDir)) {
    std::string failure;
    {
        // The scope ends before the failure is printed below; inside it that line would vanish
        // too.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no audio (") + SDL_GetError() + ")";
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
                failure = std::string("no audio device (") + Mix_GetError() + ")";
        }
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "vellary: %s; playing silently\n", failure.c_str());
        return;
    }
    open_ = true;
    channelCount_ = Mix_AllocateChannels(kFirstChannels);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Channels stop before their chunks are freed, and chunks are freed while the mixer is
        // still open.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    const std::string path = soundDir_ + "/" + clip + ".ogg";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        std::fprintf(stderr, "vellary: sound %s not loaded (%s)\n", path.c_str(), Mix_GetError());
    // A failed load is kept as nullptr, so a missing clip is reported once and not read again at
    // every Play.
    chunks_.emplace(clip, chunk);
    return chunk;
}

SdlAudio::Channel& SdlAudio::ChannelFor(Element e) {
    auto it = channels_.find(e);
    if (it != channels_.end()) return it->second;
    // Reuse a channel whose element is gone; otherwise grow the mixer by one.
    std::vector<bool> used(static_cast<std::size_t>(channelCount_), false);
    for (const auto& [element, channel] : channels_)
        if (channel.index >= 0 && channel.index < channelCount_)
            used[static_cast<std::size_t>(channel.index)] = true;
    int index = -1;
    for (int i = 0; i < channelCount_; ++i)
        if (!used[static_cast<std::size_t>(i)]) {
            index = i;
            break;
        }
    if (index < 0) {
        // With channels 0-15 taken, the new element gets 16 and the open mixer doubles to 32;
        // without a device the count goes up by one from 0.
        index = channelCount_;
        // Without a device there is no mixer to grow: the channel is only bookkeeping.
        channelCount_ =
            open_ ? Mix_AllocateChannels(std::max(1, channelCount_ * 2)) : channelCount_ + 1;
    }
    // A reused index starts unmuted at full volume, with nothing left over from its former
    // element.
    Channel channel;
    channel.index = index;
    return channels_.emplace(e, channel).first->second;
}

void SdlAudio::ApplyVolume(const Channel& channel) const {
    if (!open_) return;
    const int volume =
        channel.muted ? 0 : static_cast<int>(std::lround(channel.volume * MIX_MAX_VOLUME));
    Mix_Volume(channel.index, volume);
}

void SdlAudio::Play(Element e) {
    if (!lookup_) return;
    const SoundSource source = lookup_(e);
    if (source.clip.empty()) return;
    Channel& channel = ChannelFor(e);
    // Stored before the device check, so VolumeOf answers in silence too.
    channel.volume = source.volume;
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    // The mixer channel may still hold another element's volume, so it is set before the first
    // sample; a muted element starts at 0.
    ApplyVolume(channel);
    Mix_PlayChannel(channel.index, chunk, source.loop ? -1 : 0);
}

void SdlAudio::Mute(Element e) {
    // Muting an element that has not played yet makes its entry, and a later Play keeps it muted.
    Channel& channel = ChannelFor(e);
    channel.muted = true;
    ApplyVolume(channel);
}

void SdlAudio::Unmute(Element e) {
    Channel& channel = ChannelFor(e);
    channel.muted = false;
    ApplyVolume(channel);
}

bool SdlAudio::IsPlaying(Element e) const {
    auto it = channels_.find(e);
    return open_ && it != channels_.end() && Mix_Playing(it->second.index) != 0;
}

int SdlAudio::VolumeOf(Element e) const {
    auto it = channels_.find(e);
    if (it == channels_.end()) return 0;
    if (!open_)
        return it->second.muted ? 0
                                : static_cast<int>(std::lround(it->second.volume * MIX_MAX_VOLUME));
    // -1 asks for the volume without changing it; a source at 0.5 gives 64.
    return Mix_Volume(it->second.index, -1);
}

void SdlAudio::StopOrphans() {
    if (!lookup_) return;
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (lookup_(it->first).clip.empty()) {
            // Halted while its index is still known: after the erase, a looping clip would play on
            // with no entry to stop it by.
            if (open_) Mix_HaltChannel(it->second.index);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vellary::host
