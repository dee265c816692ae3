#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Ads.h"
#include "host/Screen.h"
#include "rules/ScoreSheet.h"
#include "screens/AdSlots.h"
#include "screens/AppContext.h"

namespace vellary::calculator {

// The score calculator: the player types in a real game roll by roll on a keypad that offers
// only the counts a roll can have, moves between rolls with Next and Back, and reads the running
// score. Nothing is saved; every visit starts on an empty sheet.
//
// Roll indexes (GameRound, FrameScore) are the game's own (rules/ScoreSheet.h): in the tenth
// frame 18 its first roll; 19 the second after an open first; 20 the second after a strike on
// 18, or the third after a spare on 19; 21 the third after a strike and a second below 10;
// 22 the third after strikes on 18 and 20.
class ScoreCal : public screens::AppScreen {
  public:
    // The advert this screen requested when it last opened; the menu shows it when the player
    // comes back by the back key.
    std::shared_ptr<host::InterstitialAd>& interstitial =
        app_.Interstitial(screens::AdSlot::ScoreCal);

    static constexpr int kCells = 21;
    static constexpr int kButtons = 12;
    static constexpr int kRolls = 23;
    static constexpr int kFrames = 10;
    // The current roll's cell until a value is typed or Next takes it: a pale 0, drawn apart
    // from an entered one (blue).
    static constexpr host::Color kPlaceholder{0, 0, 1, 0.3f};
    // The tags of the 21 cells, cell i of frames 1-9 belonging to roll index i.
    static const std::array<const char*, kCells> kCellTags;
    // The keypad: "Btn0" ... "Btn9", then "BtnS" (spare, index 10) and "BtnX" (strike, 11).
    static const std::array<const char*, kButtons> kButtonTags;

    using screens::AppScreen::AppScreen;

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    void Btn_0() { Enter(0); }
    void Btn_1() { Enter(1); }
    void Btn_2() { Enter(2); }
    void Btn_3() { Enter(3); }
    void Btn_4() { Enter(4); }
    void Btn_5() { Enter(5); }
    void Btn_6() { Enter(6); }
    void Btn_7() { Enter(7); }
    void Btn_8() { Enter(8); }
    void Btn_9() { Enter(9); }
    void Btn_Strike() { Enter(10); }
    void Btn_Spare();
    void Btn_Next();
    void Btn_Back();
    void ResetBtn();
    // The back button (top left): what the back key does.
    void MenuBtnClk();

    // The roll being edited, and the pins entered for a roll (tests and the dump read them).
    std::int32_t Round() const { return GameRound; }
    std::int32_t PinsOf(int roll) const { return FrameScore[roll]; }

  private:
    void Enter(int pins);
    // Desktop keyboard: digits, X and / act as the keypad buttons that are shown; Enter is
    // Next, Backspace is Back.
    void ReadKeys();
    void Keypad();
    // The rolls entered, as a sheet.
    rules::ScoreSheet Sheet() const;
    // The sheet's marks in the cells, the current roll's cell highlighted (its placeholder
    // until it is entered), the running score and the frame totals.
    void ShowSheet();

    std::array<host::Element, kCells> Frame{};
    std::array<host::Element, kButtons> Btn{};
    host::Element Score;
    // Each frame's cumulative total under its cells ("Total1" ... "Total10").
    std::array<host::Element, kFrames> Total{};

    std::int32_t GameRound = 0;
    std::array<std::int32_t, kRolls> FrameScore{};
    // A roll is entered once a value is typed on it or Next takes it; until then its cell
    // shows the placeholder and no total counts it.
    std::array<bool, kRolls> Entered{};
    // The running score of the rolls entered so far.
    std::int32_t CurrentScore = 0;
};

}  // namespace vellary::calculator
