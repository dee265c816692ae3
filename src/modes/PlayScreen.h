#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "lane/Lane.h"
#include "lane/ThrowController.h"
#include "rules/Leave.h"
#include "rules/RollCount.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"

namespace vellary::modes {

// The play itself, as every play screen has it: the lane, its elements and the throw
// controller with its replay; the setup's first steps; a game set up (Initialize); the
// per-frame routine; the back key and the leave panel; the leave to the menu; the advert
// requested at the start. What a game scores, shows and keeps is the screen's (ScoreBall and the
// hooks below). A screen with saved games and a result takes SavedPlay (modes/SavedPlay.h)
// on top; one without them derives from this alone.
class PlayScreen : public screens::AppScreen, protected lane::ThrowCallbacks {
  public:
    // The pin diagram's spots: a pin standing, a pin down.
    static constexpr host::Color kPinStanding{0.96f, 0.97f, 0.98f, 1};
    static constexpr host::Color kPinDown{0.96f, 0.97f, 0.98f, 0.16f};

    void Create() override;
    void Update() override;
    std::vector<std::string> RequiredTags() const override;
    bool TouchesTheLane() const override { return true; }
    // A strike or a spare celebrates beyond its banner while the sound is on.
    bool Celebrates() const override { return app_.SoundOn; }
    bool QuickRolls() const override { return app_.QuickRolls; }
    bool FollowsBall() const override { return app_.FollowBall; }

    // --- Buttons every play screen has ---
    void CancelBtn();
    void ReturnClk();
    // The leave panel's "Start over": asks first, over the panel, whether to drop the game.
    void StartOverBtn();
    void NoBtnClk();
    void ShowBoardBtn();
    void TouchFire() { throw_.TouchFire(); }
    void BackBtnClk() { throw_.BackBtnClk(); }

    // --- State, by the game's own names (tests read it) ---
    lane::ThrowController& Throw() { return throw_; }
    const lane::ThrowController& Throw() const { return throw_; }
    lane::Lane& GetLane() { return lane_; }

    bool ResultChk = false;   // the game's end shows (its result): no more throws or leave panel
    bool InitialChk = false;  // the per-frame routine runs (the throws are live)
    std::string StarString;

  protected:
    // The score board closes, as a touch closes it.
    void CloseOpenBoard();

    // slot: the screen's advert; leftValue: what InitialCheck becomes when the screen is left.
    PlayScreen(host::Host& host, screens::AppContext& app, screens::AdSlot slot,
               std::int32_t leftValue);

    // The buttons the screens share, by their handler names.
    host::HandlerTable SharedHandlers();
    // Setup's first steps: the throw's elements (the restart button, messages, banners and
    // board button hidden as they are found) and the screen's own shared ones; the roll record
    // starts.
    void FindElements();
    // A game set up (SetUpGame), the throw back at its start, a fresh rack, the music.
    void Initialize();
    void RequestInterstitial();

    // --- What each screen does in the shared steps ---
    // End of roll: the game scores the ball and the sheet shows it; what follows.
    virtual lane::RollOutcome ScoreBall(const rules::RollCount& count) = 0;
    // After ScoreBall: what the screen keeps of the ball on disk; over: it was the game's last.
    virtual void BallScored(bool /*over*/) {}
    // Initialize: the start values of a new game and its empty sheets.
    virtual void NewGame() = 0;
    // Initialize: the game to play, a new one unless the screen continues one.
    virtual void SetUpGame() { NewGame(); }
    // Initialize, after the lane and the sounds are ready.
    virtual void GameReady() {}
    // The top bar's score texts: at the start of a game and after each ball.
    virtual void ShowScores() {}
    // Every frame, before the throw's and after it.
    virtual void BeforeThrowFrame() {}
    virtual void AfterThrowFrame() {}
    // The start-over question's line: what starting over drops.
    virtual std::string StartOverText() const { return "The game so far will be lost."; }
    // The leave button, before the menu loads: what the screen keeps of the game.
    virtual void Leaving() {}
    // The score board opens.
    virtual void OpenBoard() {}
    // Where the leave button and the back key before a game go.
    virtual std::string LeaveTo() const { return "MainMenu"; }

    rules::SavedState state_;
    lane::Lane lane_;
    lane::ThrowElements el_;
    lane::ThrowController throw_;

    host::Element Star, Cancel, BGM, StartOver, StartOverLine;
    // The pin diagram: the pins standing after the last ball, spot by bowler's number (1-10).
    host::Element PinDiagram;
    std::array<host::Element, 10> PinSpot{};
    // The diagram shows this leave from now on: a screen that racks a leave of its own.
    void ShowOnDiagram(const rules::Leave& standing) { lastLeave_ = standing; }

  private:
    lane::RollOutcome ScoreRoll(const lane::RollResult& roll) final;
    void BackKey();
    // The diagram after each ball until the next throw, and with the open sheet.
    void ShowPinDiagram();

    screens::AdSlot slot_;
    std::int32_t leftValue_;
    // The pins standing after the last ball of this game; none before its first.
    std::optional<rules::Leave> lastLeave_;
    // The back key was held in the last frame: it acts once a press.
    bool backHeld_ = false;
};

}  // namespace vellary::modes
