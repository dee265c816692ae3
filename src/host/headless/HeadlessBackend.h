#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/Backend.h"
#include "host/headless/RecordingAudio.h"
#include "host/headless/ScriptedInput.h"

namespace vellary::host {

// The backend without a window: scripted input, recorded sound, nothing drawn. Frames never
// end by themselves (BeginFrame is always true); the script decides how many run.
class HeadlessBackend : public Backend {
  public:
    Input& GetInput() override { return input_; }
    Audio& GetAudio() override { return audio_; }
    // Moves the scripted finger's phases on and stamps sounds with the coming frame's number.
    bool BeginFrame() override;
    void Draw(const PhysicsScene&, const UiTree&) override { ++draws_; }
    void OpenUrl(const std::string&) override {}
    void KeepAwake(bool) override {}
    void SetResolution(int, int, bool) override {}
    // A fixed day, so a scripted run writes the same saved state whenever it runs.
    std::string Today() const override { return kHeadlessDate; }
    static constexpr const char* kHeadlessDate = "2000-01-01";

    ScriptedInput& Script() { return input_; }
    RecordingAudio& Sound() { return audio_; }
    const RecordingAudio& Sound() const { return audio_; }
    std::int64_t Draws() const { return draws_; }

  private:
    ScriptedInput input_;
    RecordingAudio audio_;
    std::int64_t frames_ = 0;
    std::int64_t draws_ = 0;
};

}  // namespace vellary::host
