#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "modes/PlayScreen.h"
#include "rules/Game.h"
#include "rules/Leave.h"
#include "rules/PracticeLog.h"
#include "rules/Statistics.h"

namespace vellary::modes {

// Spare practice: the bowler picks a leave from a list (their own three most-missed leaves
// from the history, with how often they made each, then the classic spares), the lane racks
// it where a full rack stands those pins, and each try is one ball with the game's three
// touches. The result says "Made" or the pins left, with the tally of this visit and of all
// time for that leave; Again racks it anew, Next the next leave of the list. Every try is one
// line of the practice log (rules/PracticeLog.h); no record, history line or grade counts it.
// The back key and the leave button go back where the screen was opened from: the menu, or
// the records' statistics page.
class Practice : public PlayScreen {
  public:
    Practice(host::Host& host, screens::AppContext& app);

    void Setup() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    // A leave to practise and its label on the list.
    struct Drill {
        rules::Leave leave{};
        std::string label;
    };
    // The list: up to kMissedDrills most-missed leaves of the statistics ("7-10 · 3 of 11",
    // made of left), then the classic spares not already among them.
    static std::vector<Drill> DrillsFor(const rules::Statistics& stats);
    static constexpr std::size_t kMissedDrills = 3;
    static constexpr std::size_t kClassicDrills = 8;

    static constexpr host::Color kMadeColor{1, 0.31f, 0.64f, 1};
    static constexpr host::Color kMissedColor{1, 0.69f, 0.13f, 1};

    // --- Buttons ---
    // The list's button row (0 the first): its leave racked for a try.
    void Choose(std::size_t row);
    void AgainBtnClk();
    void NextBtnClk();
    // Back to the list.
    void ListBtnClk();

    // --- State (tests read it) ---
    const std::vector<Drill>& Drills() const { return drills_; }
    // The list's entry on the lane; nothing while the list shows.
    std::optional<std::size_t> Drilling;
    // Tries and makes of this visit, per list entry.
    std::vector<rules::Conversion> Session;

  protected:
    rules::RollState& Rolls() override { return game_; }
    void CloseBoard() override {}
    lane::RollOutcome ScoreBall(const rules::RollCount& count) override;
    void NewGame() override;
    std::string LeaveTo() const override;

  private:
    void ShowList(bool shown);
    // The chosen leave on the lane, a new ball before it, the aiming from its start.
    void Rack();

    rules::Game game_;
    std::vector<Drill> drills_;
    bool fromRecords_ = false;
    // The lane, its sound and music are set up with the first leave chosen.
    bool started_ = false;

    host::Element DrillList, TryResult, ResultLine, SessionTally, AllTimeTally, SaveNote;
    // The list entry each row's button racks; nothing for a row not shown.
    std::vector<std::optional<std::size_t>> rowDrill_;
};

}  // namespace vellary::modes
