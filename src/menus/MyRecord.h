#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "rules/LifetimeRecords.h"
#include "rules/MatchSaves.h"
#include "rules/RecentScores.h"
#include "screens/AppContext.h"

namespace vellary::menus {

// The player's lifetime records: a grade of one to five stars from the average score, strikes,
// spares, games played, best and average score, the tally against the computer, and the last
// finished games as a small bar chart. A reset puts every record back to a fresh install's.
// The screen only reads the record files (creating none) until the player confirms a reset.
class MyRecord : public screens::AppScreen {
  public:
    // The chart, in canvas pixels as scenes/MyRecord.json lays it out: a bar of a perfect game
    // (kChartTop) stands kChartHeight high; bars are kBarWidth wide on a chart kChartWidth wide.
    static constexpr double kChartTop = 300;
    static constexpr float kChartHeight = 220;
    static constexpr float kBarWidth = 20;
    static constexpr float kChartWidth = 624;

    using screens::AppScreen::AppScreen;

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    // The back button (top left): what the back key does.
    void MenuBtnClk();
    void ResetBtnClk();
    void YesBtnClk();
    void NoBtnClk();
    // The statistics page over the first one, and back.
    void StatsBtnClk();
    void StatsBackBtnClk();
    // The spare practice, beside the most-missed leave: its back key returns to this page.
    void PracticeBtnClk();
    // Records that cannot be read: the repair, asked first.
    void RepairBtnClk();
    void RepairYesBtnClk();
    void RepairNoBtnClk();

    // The grade reads the saved average, which counts one game more than were played: it
    // settles once this many games are finished.
    static constexpr std::int32_t kSettledGames = 2;

    // The grade for an average score: "★" up to 100, one more star each 50 up to 300; empty
    // above 300 (no game gives that average).
    static std::string StarsFor(std::int32_t averageScore);

    // The most-missed leave's rack: a standing pin lit, a felled one dim.
    static constexpr host::Color kPinStanding{1, 0.31f, 0.64f, 1};
    static constexpr host::Color kPinDown{0.96f, 0.97f, 0.98f, 0.18f};

  private:
    void ShowRecentGames();
    // The figures of the roll history on the statistics page.
    void ShowStatistics();
    void ShowStatsPage(bool shown);
    // Which records cannot be read, over the chart, with the repair's button.
    void ShowUnreadRecords();

    host::Element GradeNum, StrikeNum, SpareNum, GameNum, BestNum, AverageNum;
    host::Element ResetRecord;
    host::Element YouVsAI;
    rules::LifetimeRecords Records;
    rules::WinCounts Wins;
    std::string StarString;

    // The recent games, oldest on the left: one bar a game ("Bar1" ... "Bar20"), their average
    // as a dashed level ("BarAverage") with its figure ("ChartAverage"), and a note while
    // there is no finished game yet ("ChartEmpty").
    std::array<host::Element, rules::kRecentGames> Bar{};
    host::Element BarAverage, ChartAverage, ChartEmpty;

    // The statistics page ("StatsPage"), its button on the first page ("Stats") and the
    // most-missed leave's ten pins ("MissedPin1" ... "MissedPin10", in the bowlers' numbers).
    host::Element StatsPage, Stats;
    std::array<host::Element, 10> MissedPin{};
    // The page's buttons take the first page's place: the first page's own are hidden under it.
    std::vector<host::Element> FirstPageButtons;
    // Under the grade while fewer than two games are finished: the grade still moves a lot.
    host::Element GradeNote;
    host::Element RecordsDamaged, RepairRecord;
    // The back key that closed the reset question or the statistics page is let go before it
    // may leave the screen.
    bool BackHeldChk = false;
};

}  // namespace vellary::menus
