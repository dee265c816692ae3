// The replay of the last roll over each play screen: it changes nothing of the game, the
// replayed pins end where the roll's did, a touch, the back key or the gamepad ends it, and its
// button shows only between a roll's end and the next throw of a player who may throw.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "app/ScriptDump.h"
#include "lane/RollReadout.h"
#include "modes/MatchScreen.h"
#include "modes/Replay.h"
#include "modes/SinglePlay.h"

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
