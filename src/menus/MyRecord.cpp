#include "menus/MyRecord.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "rules/Grade.h"
#include "rules/RecordsRepair.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"
#include "rules/Statistics.h"
#include "screens/InitialCheck.h"
#include "screens/PortraitScreen.h"

namespace vellary::menus {

namespace {

const char* const kRecordTags[] = {"GradeNum", "StrikeNum",  "SpareNum",    "GameNum",
                                   "BestNum",  "AverageNum", "ResetRecord", "YouVsAI"};

std::string BarTag(int i) {
    return "Bar" + std::to_string(i + 1);
}

// Takes a rack index from 0 to 9, the order missedLeave uses, and not the number painted in the
// tag; BowlerNumber translates between the two.
std::string MissedPinTag(int k) {
    return "MissedPin" + std::to_string(rules::BowlerNumber(k));
}

// The figures' tags, as the statistics give their texts.
std::vector<std::string> StatisticsTags() {
    std::vector<std::string> tags;
    // Only the tags are kept, so empty statistics will do. Asking the function that ShowStatistics
    // also loops over spares a second list of tags here.
    for (const auto& [tag, text] : rules::StatisticsTexts({}))
        tags.push_back(tag);
    return tags;
}

// The first page's buttons by their names: the reset, the way to the statistics, the way back.
const char* const kFirstPageButtons[] = {"ResetBtnClk", "Stats", "MenuBtn"};

}  // namespace

void MyRecord::Create() {
    screens::CreatePortraitScreen(host_.system);
}

std::vector<std::string> MyRecord::RequiredTags() const {
    std::vector<std::string> tags(std::begin(kRecordTags), std::end(kRecordTags));
    for (int i = 0; i < rules::kRecentGames; ++i)
        tags.push_back(BarTag(i));
    tags.insert(tags.end(), {"BarAverage", "ChartAverage", "ChartEmpty", "MenuBtn", "StatsPage",
                             "Stats", "GradeNote"});
    const std::vector<std::string> figures = StatisticsTags();
    tags.insert(tags.end(), figures.begin(), figures.end());
    for (int k = 0; k < 10; ++k)
        tags.push_back(MissedPinTag(k));
    return tags;
}

host::HandlerTable MyRecord::Handlers() {
    return {{"MenuBtnClk", [this] { MenuBtnClk(); }},
            {"ResetBtnClk", [this] { ResetBtnClk(); }},
            {"YesBtnClk", [this] { YesBtnClk(); }},
            {"NoBtnClk", [this] { NoBtnClk(); }},
            {"StatsBtnClk", [this] { StatsBtnClk(); }},
            {"StatsBackBtnClk", [this] { StatsBackBtnClk(); }},
            {"PracticeBtnClk", [this] { PracticeBtnClk(); }},
            {"RepairBtnClk", [this] { RepairBtnClk(); }},
            {"RepairYesBtnClk", [this] { RepairYesBtnClk(); }},
            {"RepairNoBtnClk", [this] { RepairNoBtnClk(); }}};
}

std::string MyRecord::StarsFor(std::int32_t averageScore) {
    return rules::GradeStars(rules::GradeFor(averageScore));
}

void MyRecord::Setup() {
    GradeNum = host_.ui.FindByTag("GradeNum");
    StrikeNum = host_.ui.FindByTag("StrikeNum");
    SpareNum = host_.ui.FindByTag("SpareNum");
    GameNum = host_.ui.FindByTag("GameNum");
    BestNum = host_.ui.FindByTag("BestNum");
    AverageNum = host_.ui.FindByTag("AverageNum");
    ResetRecord = host_.ui.FindByTag("ResetRecord");
    YouVsAI = host_.ui.FindByTag("YouVsAI");

    // Read with their defaults: a missing record is shown as a fresh install's and stays
    // missing.
    const rules::SavedState state(host_.files, host_.system.DataDirectory());
    Records = rules::ReadLifetimeRecords(state);
    Wins = rules::ReadWinCounts(state);

    StarString = StarsFor(Records.AverageScore);
    host_.ui.SetText(GradeNum, StarString);
    GradeNote = host_.ui.FindByTag("GradeNote");
    host_.ui.SetActive(GradeNote, Records.GameCnt - 1 < kSettledGames);
    host_.ui.SetText(StrikeNum, std::to_string(Records.TotStrike));
    host_.ui.SetText(SpareNum, std::to_string(Records.TotSpare));
    // The count file starts at 1, so a fresh install shows 0 games.
    host_.ui.SetText(GameNum, std::to_string(Records.GameCnt - 1));
    host_.ui.SetText(BestNum, std::to_string(Records.BestScore));
    // The grade follows the saved average; the figure shown is the mean of the games played.
    host_.ui.SetText(AverageNum,
                     std::to_string(rules::MeanOfFinishedGames(Records.TotScore, Records.GameCnt)));
    host_.ui.SetText(YouVsAI, std::to_string(Wins.YouWin) + " : " + std::to_string(Wins.AIWin));
    host_.ui.SetActive(ResetRecord, false);

    for (int i = 0; i < rules::kRecentGames; ++i)
        Bar[i] = host_.ui.FindByTag(BarTag(i));
    BarAverage = host_.ui.FindByTag("BarAverage");
    ChartAverage = host_.ui.FindByTag("ChartAverage");
    ChartEmpty = host_.ui.FindByTag("ChartEmpty");
    ShowRecentGames();

    StatsPage = host_.ui.FindByTag("StatsPage");
    Stats = host_.ui.FindByTag("Stats");
    for (int k = 0; k < 10; ++k)
        MissedPin[k] = host_.ui.FindByTag(MissedPinTag(k));
    for (const char* name : kFirstPageButtons) {
        host::Element e = host_.ui.FindByName(name);
        if (!e) e = host_.ui.FindByTag(name);
        if (e) FirstPageButtons.push_back(e);
    }
    ShowStatistics();
    // Back from the practice opened on the statistics page: that page again.
    ShowStatsPage(app_.practiceFromRecords);
    app_.practiceFromRecords = false;
    ShowUnreadRecords();
}

void MyRecord::ShowUnreadRecords() {
    RecordsDamaged = host_.ui.FindByName("RecordsDamaged");
    RepairRecord = host_.ui.FindByName("RepairRecord");
    host_.ui.SetActive(RepairRecord, false);
    const rules::SavedState state(host_.files, host_.system.DataDirectory());
    const std::vector<std::string> unread = rules::UnreadRecords(state);
    host_.ui.SetActive(RecordsDamaged, !unread.empty());
    if (unread.empty()) return;
    std::string names;
    for (const std::string& name : unread)
        names += (names.empty() ? "" : ", ") + name.substr(1);
    host_.ui.SetText(host_.ui.FindByName("RecordsDamagedLine"),
                     names + (unread.size() == 1 ? " is" : " are") +
                         " kept as found, and no game is added to your records until they are "
                         "repaired.");
}

void MyRecord::RepairBtnClk() {
    host_.ui.SetActive(RepairRecord, true);
}

void MyRecord::RepairNoBtnClk() {
    host_.ui.SetActive(RepairRecord, false);
}

void MyRecord::RepairYesBtnClk() {
    rules::SavedState state(host_.files, host_.system.DataDirectory());
    const rules::RepairedRecords repaired = rules::RepairRecords(state);
    auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : ", ") + name.substr(1);
        return text;
    };
    if (repaired.outcome.failed) {
        app_.noticeTitle = "Your records could not be repaired";
        app_.noticeLine = repaired.outcome.why;
    } else {
        app_.noticeTitle = "Your records are repaired";
        std::string line;
        if (!repaired.rebuilt.empty())
            line = "Rebuilt from your history: " + list(repaired.rebuilt) + ".";
        if (!repaired.setAside.empty())
            line += (line.empty() ? "" : " ") + std::string("Set aside and started afresh: ") +
                    list(repaired.setAside) + ".";
        app_.noticeLine = line;
    }
    host_.system.LoadScreen("MyRecord");
}

void MyRecord::ShowStatistics() {
    const rules::SavedState state(host_.files, host_.system.DataDirectory());
    const rules::Statistics stats = rules::ComputeStatistics(rules::ReadHistory(state));
    for (const auto& [tag, text] : rules::StatisticsTexts(stats))
        host_.ui.SetText(host_.ui.FindByTag(tag), text);
    for (int k = 0; k < 10; ++k) {
        // Without a most-missed leave the test stops before the dereference and all ten pins are
        // dimmed.
        const bool standing = stats.missedLeave && (*stats.missedLeave)[k];
        host_.ui.SetColor(MissedPin[k], standing ? kPinStanding : kPinDown);
    }
}

void MyRecord::ShowStatsPage(bool shown) {
    host_.ui.SetActive(StatsPage, shown);
    for (const host::Element button : FirstPageButtons)
        host_.ui.SetActive(button, !shown);
}

void MyRecord::StatsBtnClk() {
    ShowStatsPage(true);
}

void MyRecord::StatsBackBtnClk() {
    ShowStatsPage(false);
}

void MyRecord::PracticeBtnClk() {
    app_.practiceFromRecords = true;
    host_.system.LoadScreen("Practice");
}

void MyRecord::ShowRecentGames() {
    const rules::SavedState state(host_.files, host_.system.DataDirectory());
    const std::vector<std::int32_t> scores = rules::ReadRecentScores(state);
    auto heightOf = [](double score) {
        // A game of 0 still shows a sliver, so every game played has its bar.
        return std::max(2.0f, static_cast<float>(score / kChartTop * kChartHeight));
    };
    for (int i = 0; i < rules::kRecentGames; ++i) {
        const bool played = i < static_cast<int>(scores.size());
        host_.ui.SetActive(Bar[i], played);
        if (played) host_.ui.SetSize(Bar[i], kBarWidth, heightOf(scores[i]));
    }
    host_.ui.SetActive(ChartEmpty, scores.empty());
    host_.ui.SetActive(BarAverage, !scores.empty());
    host_.ui.SetActive(ChartAverage, !scores.empty());
    if (scores.empty()) return;
    const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / scores.size();
    host_.ui.SetSize(BarAverage, kChartWidth, heightOf(mean));
    host_.ui.SetText(ChartAverage, "Average " + std::to_string(std::lround(mean)));
}

void MyRecord::Update() {
    const bool back = host_.input.HasBackKey() && host_.input.BackKeyHeld();
    if (!back) BackHeldChk = false;
    if (back && BackHeldChk) return;
    // The back key answers what is open first, the reset question as Keep does, then the
    // statistics page; holding it on does not go on to leave the screen.
    if (back && host_.ui.IsActive(ResetRecord)) {
        NoBtnClk();
        BackHeldChk = true;
    } else if (back && host_.ui.IsActive(StatsPage)) {
        ShowStatsPage(false);
        BackHeldChk = true;
    } else if (back) {
        MenuBtnClk();
    }
}

void MyRecord::MenuBtnClk() {
    // The records screen shares the versus-computer game's value: the menu shows that screen's
    // advert.
    app_.InitialCheck = screens::left_screen::kMyRecord;
    host_.system.LoadScreen("MainMenu");
}

// Only opens the question; the records stay untouched until YesBtnClk.
void MyRecord::ResetBtnClk() {
    host_.ui.SetActive(ResetRecord, true);
}

void MyRecord::YesBtnClk() {
    rules::SavedState state(host_.files, host_.system.DataDirectory());
    rules::ResetRecords(state);
    // Loading this same screen again makes Setup read the reset files, since Records, Wins and the
    // texts on show still hold the old values.
    host_.system.LoadScreen("MyRecord");
}

void MyRecord::NoBtnClk() {
    host_.ui.SetActive(ResetRecord, false);
}

}  // namespace vellary::menus
