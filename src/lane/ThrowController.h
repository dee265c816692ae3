#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "lane/Lane.h"
#include "lane/RollDriver.h"
#include "lane/RollRecord.h"

namespace vellary::lane {

// The frame banner's colour, the game's own pink.
inline constexpr host::Color kFrameBannerColor{1, 0.6f, 1, 1};

// What a play screen decides in its throws; the throw itself is the same everywhere. The
// single-player game scores one record; the matches score the player whose turn it is, show
// two sheets and let the computer stop the meters on its turns.
class ThrowScreen {
  public:
    virtual ~ThrowScreen() = default;
    // Aiming: the score texts of the roll to come (the spin phase writes them every frame).
    virtual void ShowScores() = 0;
    // End of roll, after the count: the running score and the sheet's cell (ScoreCal, then
    // SetBoardScore).
    virtual void ScoreRoll() = 0;
    // End of roll: the game-end test and, when the roll was the last, the game's bookkeeping.
    // True when the game is over (the controller then stands at FireCnt 4).
    virtual bool GameOver() = 0;
    // End of roll: the index moves to the next roll; true when a fresh rack must stand for it.
    virtual bool NextRound() = 0;
    // The touch closed the score board.
    virtual void CloseBoard() = 0;
    // Before each new ball: the ball colour of the player about to throw. A match moves its
    // turn in GameOver, which runs before the new ball, so the ball takes the colour of the
    // player whose turn comes next.
    virtual void BeforeBall() {}
    // A touch on the lane may start a throw step now (not on the computer's turn). A touch
    // still closes an open score board either way.
    virtual bool TouchThrows() const { return true; }
    // The restart button belongs to whoever throws now (the computer never restarts).
    virtual bool ShowsRestart() const { return true; }
    // The frame banner's colour for the player about to throw.
    virtual host::Color BannerColor() const { return kFrameBannerColor; }
    // After the work of an aiming phase (spin, direction, power), once the meter has moved:
    // where the computer stops the meter on its turns.
    virtual void AfterAimingPhase() {}
};

// The elements a throw works on, found by tag when the screen opens.
struct ThrowElements {
    host::Element SpinArrow, SpinPos, DirectionArrow, WindString, WindDirection, Frame;
    std::array<host::Element, 10> Frames{};  // "Frame1" .. "Frame10"
    host::Element Bonus;
    host::Element Score, StrikeNum, SpareNum, Back, BackNum, ShowBoard, BallSound;
    host::Element Replay;                     // "ReplayBtn": the last roll again
    host::Element BowlingSound;               // the screen's own sound source: the rolling sound
    std::array<host::Element, 5> WindMsgs{};  // by WindMessage
    std::array<host::Element, 6> Comments{};  // by Comment

    // Finds them all; the message elements and the banners are hidden as they are found, and
    // so are the restart, score-board and replay buttons.
    void Find(host::Ui& ui);
    // Every tag Find looks up (a scene that lacks one is refused), but the single player's
    // three score texts ("Score", "StrikeNum", "SpareNum"): a match shows its scores in texts
    // of its own and has none of them (they stay invalid there).
    static std::vector<std::string> Tags();
    static std::vector<std::string> SingleScoreTags() { return {"Score", "StrikeNum", "SpareNum"}; }
};

// The three-touch throw and its 8-second roll, written once for the three play screens. The
// first touch stops the spin meter (which becomes the wind), the second the direction arrow,
// the third the growing power bar, and launches the ball; after 8 s the roll is counted, scored
// and the next ball is ready.
//
// The screen owns the controller, its lane and its elements; it runs Frame every frame while
// its tutorial is passed, and keeps its own flags (StartChk, CancelChk, BoardChk) here, where
// the touch rule reads them.
class ThrowController {
  public:
    ThrowController(host::Host& host, Lane& lane, ThrowElements& elements, ThrowScreen& screen);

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
    std::int32_t FireCnt = 0;  // 0 spin, 1 direction, 2 power, 3 rolling, 4+ game over
    std::int32_t GameRound = 0;
    float Spin = 0.5f;          // 0-1; never reset during a game
    bool SpinChk = false;       // the spin meter is moving down
    float Direction = 0.5f;     // 0-1, 0.5 straight
    bool DirectionChk = false;  // the arrow is moving down
    float Power = 0;            // climbs to just above 1, then starts again from 0
    float Wind = 0;             // set from Spin when the spin is fixed
    float Level = 1.0f;         // meter speed, units per second
    float TimerMsg = 0, TimerFrame = 0, TimerCmt = 0, TimerCmtSound = 0;
    std::int32_t BackCnt = 0;        // restarts used in this roll
    bool StartChk = false;           // the game runs: touches may start throw steps
    bool CancelChk = false;          // the leave panel is open
    bool CancelChk2 = false;         // an aiming phase runs (the back key may open the leave panel)
    bool BoardChk = false;           // the score board is open
    bool ScreenPositionChk = false;  // the last touch that began fell in the bottom band

    // The roll's timeline, shared with the simulator: the launch, the 8 s clock (its
    // TimerFire, seconds since the launch) and the count.
    RollDriver Roll;

    host::Element WindMassage;  // the pop-up slot: a frame banner or a wind message
    host::Element Massage;      // the roll comment
    host::Element CmtSound;     // the comment's sound source

    // The last roll counted since the game was set up or continued, as it was rolled.
    std::optional<RollRecord> LastRoll;

    // The pop-up grows to this scale after t seconds: 1 + 0.25 t, hidden after 2 s.
    static float PopUpScale(float t) { return t * 0.25f + 1; }

  private:
    void SpinPhase(float dt);
    void DirectionPhase(float dt);
    void PowerPhase(float dt);
    void RollingPhase(float dt);
    void EndOfRoll();
    void ShowReplay();
    void PopUp(host::Element e, float t);
    static void Swing(float& v, bool& down, float step);

    host::Host& host_;
    Lane& lane_;
    ThrowElements& el_;
    ThrowScreen& screen_;
    // The roll under way: its record so far, the ball's path, and the driver's tick count when
    // the rack was made and at the launch.
    RollRecord rolling_;
    BallPath path_;
    std::int64_t rackTick_ = 0, launchTick_ = 0;
};

}  // namespace vellary::lane
