// The follow-the-ball setting on every play screen, on the real lane: switched on, the camera
// rides behind the ball from the release, the ball low in the middle of the picture all the way
// to the pins, then the usual dolly's end; switched off, the camera waits at home until 3 s as
// it always did, the ball shrinking into the top of the picture. The switch is heard at once,
// on the next roll of the game under way.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "lane/LaneDef.h"
#include "modes/PlayScreen.h"

namespace vellary::modes {
namespace {

const char* const kPlayScreens[] = {"SinglePlay", "AIPlay", "DualPlay", "PartyPlay", "Practice"};

constexpr float kDegrees = 180 / 3.14159265f;

// One frame of a roll as the player sees it: the clock, the camera, the ball, and where the
// ball is in the picture (degrees from its middle: up and right positive).
struct Seen {
    float t;
    host::Vec3 camera, ball;
    float up, right;
};

class FollowBallTest : public PlayScreenFixture {
  protected:
    FollowBallTest() : PlayScreenFixture("follow-ball") {}

    PlayScreen& Screen() { return *dynamic_cast<PlayScreen*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }

    // A returning player's folder (no switch file: off), the screen opened, its game started.
    void Start(const std::string& screen) {
        std::filesystem::remove_all(Data());
        for (const char* seen :
             {"/Initial.txt", "/A_Initial.txt", "/D_Initial.txt", "/P_Initial.txt"})
            Write(seen, "0");
        Open(screen);
        if (screen == "DualPlay" || screen == "PartyPlay") G().Press("Start");
        if (screen == "Practice") G().Press("Drill4");
        ASSERT_TRUE(Throw().StartChk) << screen;
    }

    // A ball of the player on turn (straight unless aimed), watched frame by frame until it is
    // counted.
    std::vector<Seen> Watch(float spin = 0.5f, float direction = 0.5f) {
        const host::ScreenLook& look = G().Game().Look();
        const host::Vec3 d{look.cameraLookAt.x - look.cameraPosition.x,
                           look.cameraLookAt.y - look.cameraPosition.y,
                           look.cameraLookAt.z - look.cameraPosition.z};
        const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees;
        const std::int64_t before = Throw().RollsCounted;
        Launch(spin, direction, 0.6f);
        std::vector<Seen> frames;
        while (Throw().RollsCounted == before && frames.size() < 1000) {
            const host::PhysicsScene& scene = G().Game().Physics();
            const host::Vec3 cam = scene.CameraPosition();
            const host::Vec3 ball = scene.ShownPosition(Screen().GetLane().Ball);
            const host::Vec3 r{ball.x - cam.x, ball.y - cam.y, ball.z - cam.z};
            frames.push_back({Throw().Roll.TimerFire, cam, ball,
                              std::atan2(r.y, std::hypot(r.x, r.z)) * kDegrees - pitch,
                              std::atan2(r.x, r.z) * kDegrees});
            G().Frames(1);
        }
        return frames;
    }
};

float Step(host::Vec3 a, host::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

TEST_F(FollowBallTest, TheCameraRidesBehindTheBallOnceSwitchedOn) {
    for (const char* screen : kPlayScreens) {
        SCOPED_TRACE(screen);
        Start(screen);
        ASSERT_FALSE(G().Game().Context().FollowBall) << "off unless chosen";

        // Off: home until 3 s, the ball far up the picture by the time it reaches the pins.
        float highest = -90;
        for (const Seen& f : Watch()) {
            if (f.t > 0 && f.t <= 3) {
                EXPECT_FLOAT_EQ(f.camera.z, lane::kCameraHome.z) << "at " << f.t;
                if (f.ball.z < 6) highest = std::max(highest, f.up);
            }
        }
        EXPECT_GT(highest, 15) << "the ball runs away from the home camera";

        // Switched on during the game: the next roll rides behind its ball.
        G().Game().Context().FollowBall = true;
        if (std::string(screen) == "Practice") G().Press("ResultAgain");
        const std::vector<Seen> followed = Watch();
        ASSERT_GT(followed.size(), 400u);
        host::Vec3 last = lane::kCameraHome;
        int alongside = 0;
        float biggestStep = 0, smallestRollingStep = 1;
        for (const Seen& f : followed) {
            biggestStep = std::max(biggestStep, Step(f.camera, last));
            // The ball rolls free: the picture runs on evenly, never standing still a frame
            // while the physics ticks at its own rate.
            if (f.ball.z > -7 && f.ball.z < -1)
                smallestRollingStep = std::min(smallestRollingStep, Step(f.camera, last));
            last = f.camera;
            if (f.t <= 0 || f.ball.z >= 6) continue;
            EXPECT_LT(f.up, 5) << "the ball stays in the lower half at " << f.t;
            EXPECT_GT(f.up, -25) << "and in the picture at " << f.t;
            EXPECT_LT(std::abs(f.right), 10) << "near the middle at " << f.t;
            if (f.ball.z < -1) {
                EXPECT_NEAR(f.camera.z, f.ball.z - 3, 0.05f) << "moves with the ball at " << f.t;
                ++alongside;
            }
        }
        EXPECT_GT(alongside, 10) << "the ride was watched";
        EXPECT_LT(biggestStep, 0.35f) << "no jump from one frame to the next";
        EXPECT_GT(smallestRollingStep, 0.15f) << "no stutter";
        // From 5 s it stands where the usual dolly ends.
        EXPECT_LT(Step(followed.back().camera, lane::RollCameraPosition(5, lane::kCameraHome)),
                  1e-3f);
        EXPECT_EQ(G().Game().Physics().CameraPosition().z, lane::kCameraHome.z)
            << "home again for the next ball";
    }
}

// Hooks and gutter balls too: the followed ball never leaves the picture before the pit.
TEST_F(FollowBallTest, AFollowedBallStaysInThePictureToTheEnd) {
    struct Aim {
        const char* what;
        float spin, direction;
    };
    const Aim aims[] = {{"a hook to the left", 0.1f, 0.5f},
                        {"a hook to the right", 0.9f, 0.5f},
                        {"into the right gutter", 0.5f, 0.05f},
                        {"into the left gutter", 0.5f, 0.95f}};
    Start("SinglePlay");
    G().Game().Context().FollowBall = true;
    for (const Aim& aim : aims) {
        SCOPED_TRACE(aim.what);
        float widest = 0, at = 0;
        for (const Seen& f : Watch(aim.spin, aim.direction)) {
            if (f.t <= 0 || f.ball.z >= lane::kPinDeckBack) continue;
            EXPECT_LT(f.up, 8) << "at " << f.t;
            EXPECT_GT(f.up, -26) << "at " << f.t;
            if (std::abs(f.right) > widest) {
                widest = std::abs(f.right);
                at = f.t;
            }
        }
        // The picture is 18 degrees either side of its middle.
        EXPECT_LT(widest, 15) << "at " << at;
    }
}

}  // namespace
}  // namespace vellary::modes
