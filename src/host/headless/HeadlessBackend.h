#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    // As a phone does: the system opens every address (the game records it). A test makes a
    // desktop without a browser opener with SetOpensUrls(false), or one whose opener starts
    // and then fails with SetUrlsFailLater(true).
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> TakeFailedUrls() override;
    void SetUrlsFailLater(bool fail) { urlsFailLater_ = fail; }
    // The text is kept in the system state; the headless host has no clipboard of its own. A
    // test makes one whose writes fail with SetClipboardFails(true).
    bool SetClipboardText(const std::string&) override;
    std::optional<bool> TakeClipboardOutcome() override { return std::exchange(copied_, {}); }
    void SetClipboardFails(bool fails) { clipboardFails_ = fails; }
    void SetOpensUrls(bool opens) { opensUrls_ = opens; }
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
    bool opensUrls_ = true;
    bool urlsFailLater_ = false;
    bool clipboardFails_ = false;
    std::optional<bool> copied_;
    std::vector<std::string> failedUrls_;
};

}  // namespace vellary::host
