#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Host.h"
#include "lane/Lane.h"
#include "lane/RollDriver.h"
#include "lane/RollRecord.h"
#include "lane/ThrowCallbacks.h"
#include "lane/ThrowElements.h"
#include "lane/ThrowPhase.h"

namespace vellary::lane {

// The three-touch throw and its 8-second roll, written once for the three play screens. The
// first touch stops the spin meter (which becomes the wind), the second the direction arrow,
// the third the growing power bar, and launches the ball; after 8 s the roll is counted, scored
// and the next ball is ready.
//
// The screen owns the controller, its lane and its elements; it runs Frame every frame while
// its tutorial is passed, and keeps its own flags (StartChk, CancelChk, BoardChk) here, where
// the touch rule reads them. The game's state (the roll index, the restarts) is the screen's
// game's (ThrowCallbacks::Rolls): the throw reads it, the count hands the screen the result.
// The meters' speed for a player of so many stars (1 to 5; others are held to that range),
// units per second: a sweep takes 1.67 s at one star, 0.56 s at five.
float MeterSpeed(std::int32_t stars);

// The top bar's label of the frame a roll index is in: "Frame 1" to "Frame 10", then "Bonus".
std::string FrameLabel(std::int32_t GameRound);

class ThrowController {
  public:
    ThrowController(host::Host& host, Lane& lane, ThrowElements& elements, ThrowCallbacks& screen);

    // At the screen's setup, once its world is its own: from now on every roll is recorded
    // (its launch, its rack, its ticks, the ball's path), so the last one can be replayed.
    void Start();

    // One frame: the touch rule, then the work of the current phase. Nothing at FireCnt 4 or
    // more (the game is over; the screen shows its result).
    void Frame();
    // The touch rule alone: a touch that begins above the bottom button band is a throw step
    // while the game runs; a touch that begins while the board is open only closes it.
    void TouchRule();

    // One throw step: the third launches the ball.
    void TouchFire();
    // Restart the current throw (the restart button): the spin stays, the rest starts over.
    void BackBtnClk();
    // Points the pop-up slot at the banner of a frame's first roll.
    void FrameCal();
    // A game is set up or continued: back to the spin phase with the clocks at zero, a fresh
    // ball at the start spot and the camera home.
    void Reset();
    // Destroys the ball and makes the next one at the start spot.
    void NewBall();
    // The replay button: the last roll again, on a screen pushed over this one ("Replay").
    // Shown from a roll's end until the next throw starts, while the player on turn may
    // throw; the replay changes nothing here.
    void ReplayBtnClk();

    // The bottom band's top edge in pixels for a screen of this height: (2 × height) / 11,
    // 232 on the 1280-pixel canvas. A touch below it starts no throw step.
    static int BandThreshold(int screenHeight) { return (2 * screenHeight) / 11; }

    // --- The throw's state, by the game's own names ---
    std::int32_t FireCnt = 0;   // the phase as the game keeps it (ThrowPhase): 0 spin .. 4+ over
    float Spin = 0.5f;          // 0-1; never reset during a game
    bool SpinChk = false;       // the spin meter is moving down
    float Direction = 0.5f;     // 0-1, 0.5 straight
    bool DirectionChk = false;  // the arrow is moving down
    float Power = 0;            // climbs to just above 1, then starts again from 0
    float Wind = 0;             // set from Spin when the spin is fixed
    float Level = 1.0f;         // meter speed, units per second
    float TimerMsg = 0, TimerFrame = 0, TimerCmt = 0, TimerCmtSound = 0;
    bool StartChk = false;           // the game runs: touches may start throw steps
    bool CancelChk = false;          // the leave panel is open
    bool CancelChk2 = false;         // an aiming phase runs (the back key may open the leave panel)
    bool BoardChk = false;           // the score board is open
    bool ScreenPositionChk = false;  // the last touch that began fell in the bottom band
    bool Celebrated = false;         // this roll's strike or spare has lit its pins
    bool LaneTouched = false;        // this frame's touch fell on the lane, with no dialog up
    // The pins' colour in a strike's or a spare's celebration.
    static constexpr host::Color kCelebrationGold{1, 0.78f, 0.25f, 1};

    // The roll's timeline, shared with the simulator: the launch, the 8 s clock (its
    // TimerFire, seconds since the launch) and the count.
    RollDriver Roll;

    host::Element WindMassage;  // the pop-up slot: a frame banner or a wind message
    host::Element Massage;      // the roll comment
    host::Element CmtSound;     // the comment's sound source

    // The last roll counted since the game was set up or continued, as it was rolled.
    std::optional<RollRecord> LastRoll;
    // Rolls counted since the controller was made (a headless transcript tells balls by it).
    std::int64_t RollsCounted = 0;

    // The game the throws are for: GameRound, BackCnt and the pins before, from its sheet.
    rules::RollState& Rolls() { return screen_.Rolls(); }
    const rules::RollState& Rolls() const { return screen_.Rolls(); }

    // The phase FireCnt stands for, and the move to one.
    ThrowPhase Phase() const { return PhaseOf(FireCnt); }
    void SetPhase(ThrowPhase phase) { FireCnt = FireCntOf(phase); }

    // The pop-up grows to this scale after t seconds: 1 + 0.25 t, hidden after 2 s.
    static float PopUpScale(float t) { return t * 0.25f + 1; }

  private:
    void SpinPhase(float dt);
    void DirectionPhase(float dt);
    void PowerPhase(float dt);
    void RollingPhase(float dt);
    void EndOfRoll();
    void Celebrate();
    void ShowReplay();
    void PopUp(host::Element e, float t);
    static void Swing(float& v, bool& down, float step);

    host::Host& host_;
    Lane& lane_;
    ThrowElements& el_;
    ThrowCallbacks& screen_;
    // The roll under way: its record so far, the ball's path, and the driver's tick count when
    // the rack was made and at the launch.
    RollRecord rolling_;
    BallPath path_;
    std::int64_t rackTick_ = 0, launchTick_ = 0;
};

}  // namespace vellary::lane
