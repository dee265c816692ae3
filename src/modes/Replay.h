#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/Screen.h"
#include "lane/Lane.h"
#include "lane/RollDriver.h"
#include "lane/RollRecord.h"

namespace vellary::modes {

// The last roll again, pushed over the play screen it was rolled on: the same launch on the
// same rack rolls on a world of its own through the lane's roll driver, so it ends as the roll
// did. In real time from the launch until the ball nears the pins (2 s at the latest), then
// at half speed through the pins with the pin cam, low beside the deck and looking across the
// rack, then the pins settling in real time. The readout tells where the ball met the head
// pin's line, how it came in and the leave; the ghost line on the lane traces the ball's path
// from the release to the head pin's line. A touch, Space or Enter, or the back key ends it
// at once; it ends by itself a moment after the roll's count. It is silent and writes nothing:
// the play screen under it finds everything as it left it.
class Replay : public host::ScreenController {
  public:
    explicit Replay(host::Host& host);

    // The roll to replay: a lane::RollRecord. Anything else ends the replay at once.
    void Opened(const std::any& argument) override;
    void Setup() override;
    void Update() override;
    std::vector<std::string> RequiredTags() const override { return {"ReplayInfo"}; }

    // Seconds of the roll replayed so far (world time from the launch).
    float RollTime() const;
    // The pin cam and the slow motion are on.
    bool PinCam() const { return slowFrom_ >= 0; }
    // The roll's count has come: the world stands still as the roll's stood at its count,
    // for a moment before the replay closes.
    bool Counted() const { return counted_; }
    // The replay asked to close.
    bool Ended() const { return ended_; }
    const lane::RollRecord& Record() const { return record_; }

    // The pin cam: where it stands and the direction it looks in.
    struct PinCamView {
        host::Vec3 position;
        host::Vec3 direction;
    };
    // The replay's camera as its scene has it: the vertical field of view, in degrees, on the
    // portrait canvas.
    static constexpr float kFov = 70;
    static constexpr float kAspect = 720.0f / 1280.0f;
    // How much of the picture the pins must keep to: a margin at the sides and the bottom, and
    // the top bar with the readout (210 px of the canvas' 1280) left clear.
    static constexpr float kSideLimit = 0.85f, kBottomLimit = -0.85f, kTopLimit = 0.6f;
    // The pin cam for a rack (the pins that stood before the ball) and the ball coming in
    // (its position as the slow part begins): low beside the deck on the side the ball comes
    // from, aimed at the middle of the pins standing and the ball's entry, and drawn back
    // along the side until every one of them is in the picture.
    static PinCamView PinCamFor(const std::array<bool, lane::kPinCount>& racked, host::Vec3 ball);
    // Where a point falls in the pin cam's picture: x and y from -1 to 1 across it (y up), and
    // whether it is in front of the camera.
    struct InPicture {
        float x = 0, y = 0;
        bool ahead = false;
    };
    static InPicture Project(const PinCamView& cam, host::Vec3 point);

  private:
    void End();
    bool Interrupted() const;
    void DrawGhostLine();

    host::SilentAudio audio_;
    lane::Lane lane_;
    lane::RollDriver roll_;
    lane::BallPath path_;
    lane::RollRecord record_;
    bool haveRecord_ = false;
    bool ended_ = false;
    bool counted_ = false;
    float held_ = 0;
    std::int64_t launchTick_ = 0;
    float slowFrom_ = -1;           // roll time the slow motion began; -1 before
    std::size_t ghostSamples_ = 0;  // the ball's path samples the ghost line was drawn from
    std::size_t ghostPoints_ = 0;   // the points handed to the scene: past the head pin, no more
    host::Element Info;
};

}  // namespace vellary::modes
