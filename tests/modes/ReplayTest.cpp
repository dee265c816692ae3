// The replay of the last roll over each play screen: it changes nothing of the game, the
// replayed pins end where the roll's did, a touch, the back key or the gamepad ends it, and its
// button shows only between a roll's end and the next throw of a player who may throw.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "app/ScriptDump.h"
#include "lane/RollReadout.h"
#include "modes/MatchScreen.h"
#include "modes/Replay.h"
#include "modes/SinglePlay.h"
#include "rules/Leave.h"

namespace vellary::modes {
namespace {

// A pocket throw without wind and one that leaves pins for the frame's second ball.
constexpr float kPocket = 0.47f;
constexpr float kLeavesSome = 0.6f;

class ReplayTest : public PlayScreenFixture {
  protected:
    ReplayTest() : PlayScreenFixture("replay") {}

    lane::ThrowController& Throw() override {
        host::ScreenController* screen = G().Game().Controller();
        if (auto* single = dynamic_cast<SinglePlay*>(screen)) return single->Throw();
        return dynamic_cast<MatchScreen&>(*screen).Throw();
    }
    // The screen open with a game running: the tutorial seen, the two players' level picked.
    void OpenPlaying(const std::string& screen) {
        Write("/Initial.txt", "0");
        Open(screen);
        if (screen == "DualPlay") G().Press("Start");
        ASSERT_TRUE(Throw().StartChk) << screen;
    }
    // The replay pushed over the screen, or null.
    Replay* Replaying() { return dynamic_cast<Replay*>(G().Game().PushedController()); }
    // Frames until the replay has closed; false when it outlasts a roll and its hold.
    bool UntilClosed() {
        for (int i = 0; i < 60 * 20 && Replaying(); ++i)
            G().Frames(1);
        return !Replaying();
    }
    // What a script's dump holds of the screen under the replay, but the clock.
    nlohmann::json ScreenState() {
        nlohmann::json d = app::DumpState(G().Game(), G().Backend());
        d.erase("frame");
        d.erase("time");
        d.erase("pushed");
        return d;
    }
    // What changed from one state to the other, as a JSON patch: [] when nothing did.
    static nlohmann::json Changes(const nlohmann::json& from, const nlohmann::json& to) {
        return nlohmann::json::diff(from, to);
    }
    std::string InfoText() {
        const host::UiTree* ui = G().Game().PushedUi();
        return ui ? ui->Text(ui->FindByTag("ReplayInfo")) : "";
    }
    bool InfoShown() {
        const host::UiTree* ui = G().Game().PushedUi();
        return ui && ui->IsShown(ui->FindByTag("ReplayInfo"));
    }
};

TEST_F(ReplayTest, TheReplayChangesNothingOfTheGameOnEveryPlayScreen) {
    for (const std::string screen : {"SinglePlay", "AIPlay", "DualPlay"}) {
        SCOPED_TRACE(screen);
        OpenPlaying(screen);
        Aim(0.5f, kLeavesSome, 0.5f);
        ASSERT_TRUE(Shown("ReplayBtn"));
        G().Press("ReplayBtn");
        ASSERT_TRUE(Replaying());
        EXPECT_EQ(G().Game().PushedName(), "Replay");
        const nlohmann::json before = ScreenState();
        const std::uint64_t world = G().Game().Physics().StateHash();
        const lane::ThrowController& t = Throw();
        const auto fire = t.FireCnt, round = t.Rolls().GameRound(), backs = t.Rolls().BackCnt;
        const float spin = t.Spin, timer = t.Roll.TimerFire;

        bool pinCam = false, readout = false;
        while (Replaying() && !Replaying()->Counted()) {
            G().Frames(1);
            pinCam = pinCam || (Replaying() && Replaying()->PinCam());
            readout = readout || InfoShown();
        }
        EXPECT_TRUE(pinCam) << "the pins are seen with the pin cam";
        EXPECT_TRUE(readout);
        ASSERT_TRUE(UntilClosed());

        // Every element, file, sound, advert and static as it was, and the world bit for bit.
        EXPECT_EQ(Changes(before, ScreenState()), nlohmann::json::array());
        EXPECT_EQ(G().Game().Physics().StateHash(), world);
        EXPECT_EQ(Throw().FireCnt, fire);
        EXPECT_EQ(Throw().Rolls().GameRound(), round);
        EXPECT_EQ(Throw().Rolls().BackCnt, backs);
        EXPECT_EQ(Throw().Spin, spin);
        EXPECT_EQ(Throw().Roll.TimerFire, timer);
        EXPECT_TRUE(Shown("ReplayBtn")) << "the roll can be seen again";
        // The game runs on from there: the next roll counts as it would have.
        Aim(0.5f, kPocket, 0.5f);
        EXPECT_NE(Throw().Rolls().GameRound(), round);
    }
}

// The roll's world, hashed after each of its ticks, and the replay's when its count comes.
TEST_F(ReplayTest, TheReplayedPinsEndWhereTheRollsDid) {
    OpenPlaying("SinglePlay");
    host::PhysicsScene& world = G().Game().Physics();
    lane::BallPath path;
    std::uint64_t counted = 0;
    Throw().Roll.RecordBall(&path, [&] { counted = world.StateHash(); });
    // A frame's first ball, its second on the rack it left (some pins hidden), and a first
    // ball again after a wait at the line.
    const float directions[] = {kLeavesSome, 0.5f, kPocket};
    for (int roll = 0; roll < 3; ++roll) {
        SCOPED_TRACE(roll);
        G().Frames(roll * 40);
        Aim(0.5f, directions[roll], 0.5f);
        ASSERT_TRUE(Throw().LastRoll);
        ASSERT_TRUE(Shown("ReplayBtn"));
        G().Press("ReplayBtn");
        while (Replaying() && !Replaying()->Counted())
            G().Frames(1);
        ASSERT_TRUE(Replaying()) << "the replay holds the counted rack a moment";
        EXPECT_EQ(G().Game().PushedPhysics()->StateHash(), counted);
        ASSERT_TRUE(UntilClosed());
    }
}

// Once the replayed pins have settled the replay holds them a moment and ends: it does not wait
// out the roll's 8-second clock on a still picture. Its way back reads at the size of a label.
TEST_F(ReplayTest, TheReplayEndsOnceThePinsHaveSettled) {
    OpenPlaying("SinglePlay");
    Aim(0.5f, kLeavesSome, 0.5f);
    G().Press("ReplayBtn");
    ASSERT_TRUE(Replaying());
    const host::UiTree* ui = G().Game().PushedUi();
    const host::UiElement* hint = ui->Get(ui->FindByName("ReplayHint"));
    ASSERT_TRUE(hint);
    EXPECT_GE(hint->font, 32);
    EXPECT_EQ(hint->color.a, 1.0f);
    int frames = 0;
    std::string readout;
    while (Replaying() && frames < 60 * 20) {
        readout = InfoText();
        G().Frames(1);
        ++frames;
    }
    ASSERT_FALSE(Replaying());
    EXPECT_LT(static_cast<float>(frames) / 60, lane::kRollSeconds)
        << "the replay outlasted the roll's clock";
    EXPECT_EQ(readout, lane::Readout(*Throw().LastRoll)) << "the leave as the roll counted it";
}

// The ghost line lies on the replay's own lane, from the ball's release to the head pin's line;
// the play screen's lane never has one.
TEST_F(ReplayTest, TheGhostLineFollowsTheReplayedBallToTheHeadPinAndOnlyThere) {
    OpenPlaying("SinglePlay");
    Aim(0.5f, kPocket, 0.5f);
    EXPECT_TRUE(G().Game().Physics().GhostLine().empty());
    G().Press("ReplayBtn");
    std::size_t most = 0;
    while (Replaying() && !Replaying()->Counted()) {
        G().Frames(1);
        const std::vector<host::Vec3>& line = G().Game().PushedPhysics()->GhostLine();
        EXPECT_GE(line.size(), most) << "the line only grows";
        most = std::max(most, line.size());
        EXPECT_TRUE(G().Game().Physics().GhostLine().empty());
    }
    const std::vector<host::Vec3>& line = G().Game().PushedPhysics()->GhostLine();
    ASSERT_GT(line.size(), 20u);
    EXPECT_LT(line.front().z, -7) << "from the release";
    EXPECT_GT(line.back().z, lane::kEntryLineZ) << "to the head pin's line";
    EXPECT_LE(line.back().z, lane::kPinSpots[0].z);
    for (const host::Vec3& p : line)
        EXPECT_NEAR(p.y, 0, 0.01) << "on the boards";
    ASSERT_TRUE(UntilClosed());
    EXPECT_TRUE(G().Game().Physics().GhostLine().empty());
}

TEST_F(ReplayTest, ATouchTheBackKeyOrTheGamepadEndsItAtOnce) {
    enum Way { kTouch, kBackKey, kPadA, kPadTrigger };
    for (const Way way : {kTouch, kBackKey, kPadA, kPadTrigger}) {
        SCOPED_TRACE(way == kTouch ? "touch" : way == kBackKey ? "back key" : "gamepad");
        OpenPlaying("SinglePlay");
        Aim(0.5f, kPocket, 0.5f);
        G().Press("ReplayBtn");
        nlohmann::json before = ScreenState();
        G().Frames(40);
        ASSERT_TRUE(Replaying());
        ASSERT_FALSE(Replaying()->Counted());
        if (way == kTouch) {
            G().Backend().Script().Down(360, 700);
        } else if (way == kBackKey) {
            G().Backend().Script().SetBackKey(true);
            // The screen under it does not read the key until it has been let go.
            before["system"]["backKeyIgnored"] = true;
        } else {
            G().Backend().Script().Pad(way == kPadA ? host::PadButton::A
                                                    : host::PadButton::RightTrigger);
        }
        G().Frames(1);
        EXPECT_FALSE(Replaying()) << "closed in the frame of the touch or the key";
        EXPECT_EQ(Changes(before, ScreenState()), nlohmann::json::array());
        G().Backend().Script().Up();
        G().Backend().Script().SetBackKey(false);
        // Neither the touch nor the key reached the screen: no throw step, no leave panel.
        G().Frames(2);
        EXPECT_EQ(Throw().FireCnt, 0);
        EXPECT_FALSE(Shown("Cancel"));
        EXPECT_TRUE(Shown("ReplayBtn"));
    }
}

TEST_F(ReplayTest, TheReadoutTellsTheRollsEntryAndLeave) {
    OpenPlaying("SinglePlay");
    Aim(0.5f, kPocket, 0.5f);
    const lane::RollRecord roll = *Throw().LastRoll;
    ASSERT_TRUE(roll.entry.reached);
    G().Press("ReplayBtn");
    while (Replaying() && !InfoShown())
        G().Frames(1);
    ASSERT_TRUE(Replaying());
    // The way in first; the leave only once the replayed pins have fallen.
    lane::RollRecord comingIn = roll;
    comingIn.counted = false;
    EXPECT_EQ(InfoText(), lane::Readout(comingIn));
    EXPECT_NE(InfoText().find("km/h"), std::string::npos);
    while (Replaying() && !Replaying()->Counted())
        G().Frames(1);
    ASSERT_TRUE(Replaying());
    EXPECT_EQ(InfoText(), lane::Readout(roll));
}

TEST_F(ReplayTest, TheButtonShowsFromARollsEndUntilTheNextThrowStarts) {
    OpenPlaying("SinglePlay");
    G().Frames(2);
    EXPECT_FALSE(Shown("ReplayBtn")) << "nothing rolled yet";
    Aim(0.5f, kLeavesSome, 0.5f);
    EXPECT_TRUE(Shown("ReplayBtn"));
    Tap();
    EXPECT_FALSE(Shown("ReplayBtn")) << "aiming the direction";
    Tap();
    EXPECT_FALSE(Shown("ReplayBtn")) << "aiming the power";
    Tap();
    for (int frame = 0; frame < 60 * 7; ++frame) {
        G().Frames(1);
        ASSERT_FALSE(Shown("ReplayBtn")) << "rolling, frame " << frame;
    }
    G().Seconds(1.5f);
    EXPECT_TRUE(Shown("ReplayBtn"));
    G().Press("CancelBtn");
    EXPECT_FALSE(Shown("ReplayBtn")) << "the leave panel is open";
}

TEST_F(ReplayTest, OnTheComputersTurnTheButtonStaysHiddenThenShowsItsLastRoll) {
    OpenPlaying("AIPlay");
    auto& match = dynamic_cast<MatchScreen&>(*G().Game().Controller());
    Aim(0.5f, kLeavesSome, 0.5f);
    Aim(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(match.Game().PlayOrder) << "the computer's frame";
    int frames = 0;
    for (; frames < 60 * 60 && match.Game().PlayOrder; ++frames) {
        G().Frames(1);
        if (match.Game().PlayOrder) {
            ASSERT_FALSE(Shown("ReplayBtn")) << "frame " << frames;
        }
    }
    ASSERT_FALSE(match.Game().PlayOrder) << "the player's turn again";
    G().Frames(1);
    ASSERT_TRUE(Shown("ReplayBtn"));
    G().Press("ReplayBtn");
    ASSERT_TRUE(Replaying());
    EXPECT_EQ(Replaying()->Record().BallColor, lane::kSecondPlayerBall) << "the computer's ball";
    ASSERT_TRUE(UntilClosed());
}

}  // namespace
}  // namespace vellary::modes

namespace vellary::modes {
namespace {

// Where a world point shows in a camera's picture, worked out on its own here: the point's
// offsets along the camera's right and up over its depth, against the field of view's half
// width and height (the canvas is portrait, 720 × 1280). In the picture: x and y in -1..1.
struct Seen {
    float x, y;
    bool ahead;
};
Seen Where(host::Vec3 eye, host::Vec3 look, host::Vec3 p) {
    const float n = std::hypot(look.x, look.y, look.z);
    const host::Vec3 f{look.x / n, look.y / n, look.z / n};
    // right = f × up, up' = right × f, with up = +y
    host::Vec3 r{-f.z, 0, f.x};
    const float rn = std::hypot(r.x, r.z);
    r = {r.x / rn, 0, r.z / rn};
    const host::Vec3 u{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x};
    const host::Vec3 v{p.x - eye.x, p.y - eye.y, p.z - eye.z};
    const float depth = v.x * f.x + v.y * f.y + v.z * f.z;
    const float halfHeight = std::tan(Replay::kFov / 2 * 3.14159265f / 180);
    const float halfWidth = halfHeight * 720.0f / 1280.0f;
    return {(v.x * r.x + v.y * r.y + v.z * r.z) / depth / halfWidth,
            (v.x * u.x + v.y * u.y + v.z * u.z) / depth / halfHeight, depth > 0};
}

// The replay's top bar (210 px of the canvas' 1280) hides the picture's top.
constexpr float kUnderTopBar = 1 - 2 * 210.0f / 1280;

// Every pin of the rack, foot and neck, is in the picture and clear of the top bar.
::testing::AssertionResult PinsInPicture(host::Vec3 eye, host::Vec3 look,
                                         const std::array<bool, lane::kPinCount>& racked) {
    for (int k = 0; k < lane::kPinCount; ++k) {
        if (!racked[static_cast<std::size_t>(k)]) continue;
        const host::Vec3 spot = lane::kPinSpots[static_cast<std::size_t>(k)];
        for (const float y : {0.05f, 0.85f}) {
            const Seen s = Where(eye, look, {spot.x, y, spot.z});
            if (!s.ahead || std::abs(s.x) > 1 || s.y < -1 || s.y > kUnderTopBar)
                return ::testing::AssertionFailure()
                       << "the " << rules::BowlerNumber(k) << "-pin shows at " << s.x << ", " << s.y
                       << (s.ahead ? "" : " (behind the camera)");
        }
    }
    return ::testing::AssertionSuccess();
}

// A rack of the pins named by their bowlers' numbers.
std::array<bool, lane::kPinCount> Rack(std::initializer_list<int> numbers) {
    std::array<bool, lane::kPinCount> racked{};
    for (int k = 0; k < lane::kPinCount; ++k)
        racked[static_cast<std::size_t>(k)] =
            std::find(numbers.begin(), numbers.end(), rules::BowlerNumber(k)) != numbers.end();
    return racked;
}

// Each kind of leave, with the ball coming in anywhere from the left gutter to the right: the
// pins that stood before the ball are all in the pin cam's picture.
TEST(PinCam, FramesThePinsThatStoodForEveryKindOfLeave) {
    const std::vector<std::pair<const char*, std::array<bool, lane::kPinCount>>> leaves = {
        {"full rack", Rack({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"10 pin", Rack({10})},
        {"7 pin", Rack({7})},
        {"head pin", Rack({1})},
        {"6 pin", Rack({6})},
        {"4 pin", Rack({4})},
        {"7-10 split", Rack({7, 10})},
        {"4-6 split", Rack({4, 6})},
        {"6-7 split", Rack({6, 7})},
        {"4-7-10 split", Rack({4, 7, 10})},
        {"8-10 split", Rack({8, 10})},
        {"2-7 split", Rack({2, 7})},
        {"3-10 split", Rack({3, 10})},
        {"bucket 2-4-5-8", Rack({2, 4, 5, 8})},
        {"1-2-4-7 washout", Rack({1, 2, 4, 7})},
        {"3-6-10 spare", Rack({3, 6, 10})},
        {"big four", Rack({4, 6, 7, 10})},
    };
    for (const auto& [name, racked] : leaves) {
        for (const float ballX : {-1.2f, -0.6f, 0.0f, 0.5f, 1.2f}) {
            SCOPED_TRACE(std::string(name) + ", ball at x " + std::to_string(ballX));
            const Replay::PinCamView cam = Replay::PinCamFor(racked, {ballX, 0.13f, 4.6f});
            EXPECT_TRUE(PinsInPicture(cam.position, cam.direction, racked));
            // The ball coming in on the rack's front line is in the picture too.
            const Seen ball = Where(cam.position, cam.direction, {ballX, 0.13f, 5.55f});
            EXPECT_TRUE(ball.ahead && std::abs(ball.x) <= 1 && ball.y >= -1);
            // From the side it comes in on, low, and inside the kickbacks.
            EXPECT_EQ(cam.position.x < 0, ballX < 0);
            EXPECT_LE(std::abs(cam.position.x), lane::kLaneHalfWidth + 0.6f);
            EXPECT_LT(cam.position.y, 1.5f);
        }
    }
}

// The real replay of a spare: the camera the pin cam puts up holds the pins that stood in its
// picture through the whole slow part, and the scene's field of view is the one it framed for.
TEST(PinCam, TheReplayOfASpareKeepsItsPinsInThePictureThroughTheSlowPart) {
    for (const float direction : {0.42f, 0.6f}) {
        SCOPED_TRACE(direction);
        testsupport::HeadlessGame play([] {
            app::GameOptions options;
            options.firstScreen = "MainMenu";
            return options;
        }());
        lane::RollRecord record = lane::PlainRoll(0.5f, direction, 0.5f, 0);
        record.racked = Rack({3, 6, 10});
        play.Game().SystemServices().PushScreen("Replay", record);
        play.Frames(1);
        auto* replay = dynamic_cast<Replay*>(play.Game().PushedController());
        ASSERT_TRUE(replay);
        EXPECT_EQ(play.Game().Look().fov, Replay::kFov);
        int slowFrames = 0;
        for (int i = 0; i < 60 * 12 && play.Game().PushedController(); ++i) {
            play.Frames(1);
            if (!play.Game().PushedController() || !replay->PinCam() || replay->RollTime() > 5.5f)
                continue;
            const host::PhysicsScene& world = *play.Game().PushedPhysics();
            ++slowFrames;
            ASSERT_TRUE(
                PinsInPicture(world.CameraPosition(), world.CameraDirection(), record.racked))
                << "at " << replay->RollTime() << " s";
        }
        EXPECT_GT(slowFrames, 60);
    }
}

}  // namespace
}  // namespace vellary::modes
