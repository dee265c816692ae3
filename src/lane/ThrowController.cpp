#include "lane/ThrowController.h"

#include <algorithm>
#include <array>
#include <string>

#include "lane/CommentMsg.h"
#include "lane/FollowCamera.h"
#include "lane/WindMsg.h"

namespace vellary::lane {

namespace {

// Seconds a pop-up (a frame banner, a wind message) stays up.
constexpr float kPopUpSeconds = 2;
// Seconds after the launch: the aiming marks go, the camera follows and the comment is chosen,
// the comment shows and its sound plays.
constexpr float kMarksGone = 0.3f;
constexpr float kFollowFrom = 3;
constexpr float kCommentFrom = 5;
// Seconds the comment stays up, at least, before a quick roll's touch may end the roll: long
// enough to be read, where the first frame it shows in would be gone before it is seen.
constexpr float kCommentRead = 0.5f;

}  // namespace

std::string FrameLabel(std::int32_t GameRound) {
    if (GameRound < 20) return "Frame " + std::to_string((GameRound + 2) / 2);
    return "Bonus";
}

float MeterSpeed(std::int32_t stars) {
    static constexpr std::array<float, 5> kSpeed = {0.6f, 0.9f, 1.2f, 1.5f, 1.8f};
    return kSpeed[static_cast<std::size_t>(std::clamp<std::int32_t>(stars, 1, 5) - 1)];
}

ThrowController::ThrowController(host::Host& host, Lane& lane, ThrowElements& elements,
                                 ThrowCallbacks& screen)
    : Roll(host.scene, lane), host_(host), lane_(lane), el_(elements), screen_(screen) {}

void ThrowController::Start() {
    Roll.RecordBall(&path_);
    rackTick_ = Roll.Ticks();
}

void ThrowController::Frame() {
    TouchRule();
    const float dt = host_.input.DeltaTime();
    if (Phase() <= ThrowPhase::Power && screen_.AimingHolds()) {
        lane_.Frame(dt);
        ShowReplay();
        return;
    }
    switch (Phase()) {
        case ThrowPhase::Spin:
            lane_.Frame(dt);
            SpinPhase(dt);
            screen_.AfterAimingPhase();
            break;
        case ThrowPhase::Direction:
            lane_.Frame(dt);
            DirectionPhase(dt);
            screen_.AfterAimingPhase();
            break;
        case ThrowPhase::Power:
            lane_.Frame(dt);
            PowerPhase(dt);
            screen_.AfterAimingPhase();
            break;
        case ThrowPhase::Rolling:
            RollingPhase(dt);
            break;
        case ThrowPhase::Over:
            break;
    }
    ShowReplay();
}

void ThrowController::ShowReplay() {
    host_.ui.SetActive(el_.Replay, Phase() == ThrowPhase::Spin && LastRoll && StartChk &&
                                       !CancelChk && screen_.PlayerThrows());
}

void ThrowController::ReplayBtnClk() {
    if (LastRoll) host_.system.PushScreen("Replay", *LastRoll);
}

void ThrowController::TouchRule() {
    host::Input& input = host_.input;
    LaneTouched = false;
    float y = 0;
    bool began = false;
    if (input.TouchCount() > 0) {
        const host::Touch touch = input.GetTouch(0);
        if (touch.phase == host::TouchPhase::Began) {
            began = true;
            y = touch.y;
        }
    }
    // On a keyboard, Space or Enter is a touch in the middle of the lane; on a gamepad, A (when
    // the focus ring is on no button) or the right trigger.
    bool padTouch = false;
    for (const host::PadButton b : input.PadPressed())
        padTouch = padTouch || b == host::PadButton::A || b == host::PadButton::RightTrigger;
    if (!began && (padTouch || input.KeysTyped().find_first_of(" \n") != std::string::npos)) {
        began = true;
        y = static_cast<float>(input.ScreenHeight()) / 2;
    }
    if (!began) return;
    ScreenPositionChk = y < static_cast<float>(BandThreshold(input.ScreenHeight()));
    LaneTouched = !CancelChk && StartChk && !ScreenPositionChk && !BoardChk;
    if (Phase() <= ThrowPhase::Power && !CancelChk && StartChk && !ScreenPositionChk && !BoardChk &&
        screen_.PlayerThrows())
        TouchFire();
    // Tested after the throw step, wherever the touch fell: the touch that closes the board
    // never starts a throw step, because BoardChk was still set above.
    if (BoardChk) {
        screen_.CloseBoard();
        BoardChk = false;
    }
}

void ThrowController::TouchFire() {
    if (Phase() >= ThrowPhase::Power) {
        RollRecord r;
        r.Spin = Spin;
        r.Direction = Direction;
        r.Power = Power;
        r.Wind = Wind;
        r.GameRound = Rolls().GameRound();
        for (int k = 0; k < kPinCount; ++k)
            r.racked[k] = host_.scene.IsActive(lane_.Pin[k]);
        r.ballFirst = lane_.Ball.id < lane_.Pin[0].id;
        r.BallColor = lane_.BallColor;
        r.aimTicks = Roll.Ticks() - rackTick_;
        if (Roll.Launch(Direction, Power, Wind)) {
            rolling_ = r;
            launchTick_ = Roll.Ticks();
            // The rolling sound starts from its beginning with the ball, once a roll.
            host_.audio.Play(el_.BowlingSound);
            host_.audio.Unmute(el_.BowlingSound);
        }
    }
    ++FireCnt;  // each touch moves the throw one phase on
}

void ThrowController::BackBtnClk() {
    host_.ui.SetActive(WindMassage, false);
    std::int32_t& backs = Rolls().BackCnt;
    ++backs;
    if (Phase() >= ThrowPhase::Direction) host_.ui.SetText(el_.BackNum, std::to_string(2 - backs));
    SetPhase(ThrowPhase::Spin);
    Direction = 0.5f;
    Power = 0;
}

void ThrowController::FrameCal() {
    const std::int32_t GameRound = Rolls().GameRound();
    if (GameRound % 2 != 0) return;
    if (GameRound >= 20)
        WindMassage = el_.Bonus;
    else if (GameRound >= 0)
        WindMassage = el_.Frames[GameRound / 2];
}

void ThrowController::Reset() {
    SetPhase(ThrowPhase::Spin);
    host_.ui.SetActive(WindMassage, false);
    // A game started over in the middle of a roll: its comment and its rolling go with it.
    host_.ui.SetActive(Massage, false);
    host_.audio.Mute(el_.BowlingSound);
    NewBall();
    Roll.TimerFire = TimerMsg = TimerFrame = TimerCmt = TimerCmtSound = 0;
    Celebrated = false;
    LastRoll.reset();
}

void ThrowController::NewBall() {
    host_.scene.Destroy(lane_.Ball);
    lane_.BallColor = screen_.BallColor();
    lane_.GetSphere();
    // The rack goes up with the ball, in the same frame.
    rackTick_ = Roll.Ticks();
}

void ThrowController::Swing(float& v, bool& down, float step) {
    // The meter overshoots 0 and 1 by at most one step before it turns.
    if (v > 1)
        down = true;
    else if (v < 0)
        down = false;
    v = down ? v - step : v + step;
}

void ThrowController::PopUp(host::Element e, float t) {
    host_.ui.SetActive(e, true);
    host_.ui.SetScale(e, PopUpScale(t));
    if (t > kPopUpSeconds) host_.ui.SetActive(e, false);
}

void ThrowController::SpinPhase(float dt) {
    host::Ui& ui = host_.ui;
    ui.SetActive(el_.BackNum, false);
    ui.SetActive(el_.Back, false);
    ui.SetActive(el_.ShowBoard, true);
    CancelChk2 = true;
    FrameCal();
    const std::int32_t GameRound = Rolls().GameRound();
    if (GameRound % 2 != 0) {
        // The wind message of the frame's first roll.
        ui.SetActive(WindMassage, false);
    } else {
        TimerFrame += dt;
        if (!screen_.TopBarHeld()) {
            ui.SetText(el_.Frame, FrameLabel(GameRound));
            ui.SetActive(el_.Frame, false);
        }
        ui.SetColor(WindMassage, screen_.BannerColor());
        PopUp(WindMassage, TimerFrame);
    }
    ui.SetActive(el_.WindString, false);
    ui.SetActive(el_.WindDirection, false);
    ui.SetActive(el_.DirectionArrow, false);
    ui.SetActive(el_.SpinArrow, true);
    ui.SetActive(el_.SpinPos, true);
    TimerMsg = 0;
    Swing(Spin, SpinChk, Level * dt);
    ui.SetRotation(el_.SpinPos, Spin * 100 - 50);
}

void ThrowController::DirectionPhase(float dt) {
    host::Ui& ui = host_.ui;
    if (Rolls().BackCnt <= 1 && screen_.PlayerThrows()) {
        ui.SetActive(el_.Back, true);
        ui.SetActive(el_.BackNum, true);
    }
    ui.SetActive(WindMassage, false);
    const WindReading wind = WindMsg(Spin);
    Wind = wind.Wind;
    ui.SetText(el_.WindDirection, wind.arrows);
    ui.SetText(el_.WindString, wind.text);
    WindMassage = el_.WindMsgs[static_cast<int>(wind.message)];
    ui.SetActive(el_.Frame, true);
    TimerFrame = 0;
    ui.SetActive(el_.WindString, true);
    ui.SetActive(el_.WindDirection, true);
    ui.SetActive(el_.DirectionArrow, true);
    TimerMsg += dt;
    PopUp(WindMassage, TimerMsg);
    Swing(Direction, DirectionChk, Level * dt);
    ui.SetSize(el_.DirectionArrow, 100, 150);
    ui.SetRotation(el_.DirectionArrow, Direction * 50 - 25);
}

void ThrowController::PowerPhase(float dt) {
    host::Ui& ui = host_.ui;
    if (Rolls().BackCnt <= 1 && screen_.PlayerThrows()) {
        ui.SetActive(el_.Back, true);
        ui.SetActive(el_.BackNum, true);
    }
    ui.SetActive(WindMassage, false);
    ui.SetActive(el_.DirectionArrow, true);
    // The power bar climbs and starts again from zero; it never bounces.
    if (Power > 1) Power = 0;
    Power += Level * dt;
    ui.SetSize(el_.DirectionArrow, 100, Power * 200 + 150);
}

void ThrowController::RollingPhase(float dt) {
    host::Ui& ui = host_.ui;
    CancelChk2 = false;
    if (screen_.PlayerThrows()) {
        ui.SetActive(el_.Back, false);
        ui.SetActive(el_.BackNum, false);
    }
    ui.SetActive(el_.ShowBoard, false);
    Direction = 0.5f;
    Power = 0;
    bool countDue = Roll.Frame(dt);
    TimerCmtSound += dt;
    const float t = Roll.TimerFire;
    if (t > kMarksGone) {
        ui.SetActive(el_.DirectionArrow, false);
        ui.SetActive(el_.SpinArrow, false);
        ui.SetActive(el_.SpinPos, false);
    }
    // The camera follows the ball from 3 s to 5 s; afterwards it stays where it got to. Asked
    // to follow the ball, it rides behind it from the release and joins that dolly's end.
    const host::Vec3 camera = host_.scene.CameraPosition();
    host_.scene.SetCameraPosition(
        screen_.FollowsBall()
            ? FollowCameraPosition(t, dt, host_.scene.ShownPosition(lane_.Ball), camera)
            : RollCameraPosition(t, camera));
    if (t > kFollowFrom && t <= kCommentFrom) {
        const rules::RollState& rolls = Rolls();
        if (const auto comment =
                CommentMsg(rolls.GameRound(), rolls.DownSoFar(lane_.FallCntFn()))) {
            const int i = static_cast<int>(*comment);
            Massage = el_.Comments[i];
            CmtSound = ui.FindByTag(kCommentSoundTags[i]);
        }
    }
    if (t > kCommentFrom && t <= kRollSeconds) {
        Celebrate();
        TimerCmt += dt;
        ui.SetActive(Massage, true);
        ui.SetScale(Massage, PopUpScale(TimerCmt));
    }
    if (TimerCmtSound > kCommentFrom) {
        host_.audio.Play(CmtSound);
        TimerCmtSound = 0;
    }
    // Quick rolls: once the comment has been up a moment and nothing on the lane moves any
    // more, a touch counts the roll now; the pins stand as the clock's end would find them.
    if (!countDue && LaneTouched && screen_.QuickRolls() && t > kCommentFrom + kCommentRead &&
        host_.scene.AllAsleep())
        countDue = true;
    if (countDue) EndOfRoll();
}

void ThrowController::Celebrate() {
    // A strike or a spare: as its comment shows, the pins it felled light up in gold until the
    // rack is cleared. Once a roll; off with the sound.
    if (Celebrated || !screen_.Celebrates()) return;
    const auto strike = static_cast<std::size_t>(Comment::Strike);
    const auto spare = static_cast<std::size_t>(Comment::Spare);
    if (Massage != el_.Comments[strike] && Massage != el_.Comments[spare]) return;
    for (const host::Element pin : lane_.Pin)
        host_.scene.SetColor(pin, kCelebrationGold);
    Celebrated = true;
}

void ThrowController::EndOfRoll() {
    host::Ui& ui = host_.ui;
    Celebrated = false;
    TimerCmt = 0;
    TimerCmtSound = 0;
    SetPhase(ThrowPhase::Spin);
    ui.SetText(el_.BackNum, "2");
    rolling_.rollTicks = Roll.Ticks() - launchTick_;
    rolling_.entry = path_.Entry();
    const rules::RollCount count = Roll.Count();
    for (int k = 0; k < kPinCount; ++k)
        rolling_.standing[k] = rolling_.racked[k] && count.standing[k];
    rolling_.counted = true;
    LastRoll = rolling_;
    ++RollsCounted;
    const RollOutcome next = screen_.ScoreRoll({count, rolling_.entry});
    ui.SetActive(Massage, false);
    if (next.over) SetPhase(ThrowPhase::Over);
    NewBall();
    Roll.TimerFire = 0;
    host_.scene.SetCameraPosition(kCameraHome);
    host_.audio.Play(el_.BallSound);
    // A frame's first ball faces pins stood anew; a second ball the count's own re-rack, unless
    // the screen chose another leave for it.
    if (Rolls().GameRound() % 2 == 0 || next.rack != count.standing) lane_.SetRack(next.rack);
}

}  // namespace vellary::lane
