#include "rules/MatchSaves.h"

#include <limits>

#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

constexpr int kMostRestarts = 2;
constexpr std::int32_t kLowestLevel = 1;
constexpr std::int32_t kHighestLevel = 5;

MatchFiles MakeFiles(const std::string& set, std::string_view cell1, std::string_view cell2,
                     std::string_view pins, bool level) {
    auto integer = [&](const char* name) {
        return SavedFile{"/" + set + "_" + name + ".txt", ValueForm::Integer, "0"};
    };
    auto flag = [&](const char* name) {
        return SavedFile{"/" + set + "_" + name + ".txt", ValueForm::Flag, "0"};
    };
    MatchFiles f;
    f.Initial = integer("Initial");
    f.Initial2 = integer("Initial2");
    f.Initial3 = integer("Initial3");
    f.BackCnt = integer("BackCnt");
    f.GameRound = integer("GameRound");
    f.FallCntBefore = integer("FallCntBefore");
    f.CurrentScore1 = integer("CurrentScore1");
    f.CurrentScore2 = integer("CurrentScore2");
    f.Strike1 = integer("Strike1");
    f.Strike2 = integer("Strike2");
    f.Spare1 = integer("Spare1");
    f.Spare2 = integer("Spare2");
    f.StrikeBefore1 = flag("StrikeBefore1");
    f.StrikeBefore1_2 = flag("StrikeBefore1_2");
    f.StrikeBefore2 = flag("StrikeBefore2");
    f.StrikeBefore2_2 = flag("StrikeBefore2_2");
    f.SpareBefore1 = flag("SpareBefore1");
    f.SpareBefore2 = flag("SpareBefore2");
    f.PlayOrder = flag("PlayOrder");
    if (level) f.Level = SavedFile{"/" + set + "_Level.txt", ValueForm::Integer, "1"};
    f.cellPrefix1 = cell1;
    f.cellPrefix2 = cell2;
    f.pinPrefix = pins;
    return f;
}

void PinsStanding(SavedBatch& batch, const MatchFiles& files) {
    for (int k = 0; k < saved::kPins; ++k)
        batch.Text(files.Pin(k), "1");
}

// A value file of an offered match that cannot be read as its form.
bool Unreadable(const SavedState& state, const SavedFile& file) {
    const std::optional<std::string> text = state.ReadText(file);
    return !text || !ParseSavedInt(*text);
}

std::int32_t OneMore(std::int32_t v) {
    return v < std::numeric_limits<std::int32_t>::max() ? v + 1 : v;
}

}  // namespace

std::array<const SavedFile*, 19> MatchFiles::FinishedOrder() const {
    return {&Initial,         &Initial2,      &Initial3,      &BackCnt,         &GameRound,
            &FallCntBefore,   &CurrentScore1, &CurrentScore2, &Strike1,         &Strike2,
            &Spare1,          &Spare2,        &StrikeBefore1, &StrikeBefore1_2, &StrikeBefore2,
            &StrikeBefore2_2, &SpareBefore1,  &SpareBefore2,  &PlayOrder};
}

SavedFile MatchFiles::Cell1(int k) const {
    return saved::ScoreCellFile(k, cellPrefix1);
}

SavedFile MatchFiles::Cell2(int k) const {
    return saved::ScoreCellFile(k, cellPrefix2);
}

SavedFile MatchFiles::Pin(int k) const {
    return saved::PinFile(k, pinPrefix);
}

const MatchFiles& AIPlayFiles() {
    static const MatchFiles files =
        MakeFiles("A", saved::kAIScorePrefix1, saved::kAIScorePrefix2, saved::kAIPinPrefix, false);
    return files;
}

const MatchFiles& DualPlayFiles() {
    static const MatchFiles files = MakeFiles(
        "D", saved::kDualScorePrefix1, saved::kDualScorePrefix2, saved::kDualPinPrefix, true);
    return files;
}

Match ContinuedMatch(const SavedMatch& saved) {
    Match m;
    m.rolls.BackCnt = saved.BackCnt;
    m.rolls.GameRound = saved.GameRound;
    m.rolls.FallCntBefore = saved.FallCntBefore;
    m.Record = saved.record;
    m.Record.RoundChk = false;
    return m;
}

SavedMatch SavedMatchOf(const Match& match, std::int32_t Level) {
    SavedMatch m;
    m.BackCnt = match.rolls.BackCnt;
    m.GameRound = match.rolls.GameRound;
    m.FallCntBefore = match.rolls.FallCntBefore;
    m.record = match.Record;
    m.Level = Level;
    return m;
}

std::optional<std::int32_t> OpenMatchFiles(SavedState& state, const MatchFiles& files) {
    for (int k = 0; k < saved::kScoreCells; ++k) {
        state.CreateIfMissing(files.Cell1(k));
        state.CreateIfMissing(files.Cell2(k));
    }
    std::optional<std::int32_t> backCnt;
    if (state.Exists(files.BackCnt))
        backCnt = state.ReadInt(files.BackCnt);
    else
        state.CreateIfMissing(files.BackCnt);
    const auto order = files.FinishedOrder();
    // Everything after the markers and the restart count, as the screen creates them.
    for (std::size_t i = 4; i < order.size(); ++i)
        state.CreateIfMissing(*order[i]);
    if (files.Level) state.CreateIfMissing(*files.Level);
    return backCnt;
}

SavedMatchOffer ReadMatchOffer(const SavedState& state, const MatchFiles& files) {
    SavedMatch saved;
    return ReadMatchOffer(state, files, saved);
}

SavedMatchOffer ReadMatchOffer(const SavedState& state, const MatchFiles& files,
                               SavedMatch& saved) {
    if (!state.Exists(files.Initial)) return SavedMatchOffer::None;
    if (Unreadable(state, files.Initial)) return SavedMatchOffer::Damaged;
    if (state.ReadInt(files.Initial) == 0) return SavedMatchOffer::None;
    if (Unreadable(state, files.GameRound) || Unreadable(state, files.PlayOrder))
        return SavedMatchOffer::Damaged;
    if (state.ReadInt(files.GameRound) == 0 && state.ReadInt(files.PlayOrder) == 0)
        return SavedMatchOffer::None;
    if (!state.Exists(files.Initial2) || !state.Exists(files.Initial3))
        return SavedMatchOffer::None;
    const auto order = files.FinishedOrder();
    for (std::size_t i = 3; i < order.size(); ++i)
        if (Unreadable(state, *order[i])) return SavedMatchOffer::Damaged;
    if (files.Level && Unreadable(state, *files.Level)) return SavedMatchOffer::Damaged;
    saved = ReadSavedMatch(state, files);
    return SavedMatchReachable(saved) ? SavedMatchOffer::Offered : SavedMatchOffer::Damaged;
}

bool MatchOffered(const SavedState& state, const MatchFiles& files) {
    return ReadMatchOffer(state, files) == SavedMatchOffer::Offered;
}

SavedMatch ReadSavedMatch(const SavedState& state, const MatchFiles& files) {
    SavedMatch m;
    m.BackCnt = state.ReadInt(files.BackCnt);
    m.GameRound = state.ReadInt(files.GameRound);
    m.FallCntBefore = state.ReadInt(files.FallCntBefore);
    PlayerScore& p1 = m.record.Player1;
    PlayerScore& p2 = m.record.Player2;
    p1.CurrentScore = state.ReadInt(files.CurrentScore1);
    p2.CurrentScore = state.ReadInt(files.CurrentScore2);
    p1.Strike = state.ReadInt(files.Strike1);
    p2.Strike = state.ReadInt(files.Strike2);
    p1.Spare = state.ReadInt(files.Spare1);
    p2.Spare = state.ReadInt(files.Spare2);
    if (files.Level) m.Level = state.ReadInt(*files.Level);
    p1.StrikeBefore = state.ReadFlag(files.StrikeBefore1);
    p1.StrikeBefore2 = state.ReadFlag(files.StrikeBefore1_2);
    p2.StrikeBefore = state.ReadFlag(files.StrikeBefore2);
    p2.StrikeBefore2 = state.ReadFlag(files.StrikeBefore2_2);
    p1.SpareBefore = state.ReadFlag(files.SpareBefore1);
    p2.SpareBefore = state.ReadFlag(files.SpareBefore2);
    m.record.PlayOrder = state.ReadFlag(files.PlayOrder);
    m.pins = ReadPinFiles(state, files.pinPrefix);
    return m;
}

bool SavedMatchReachable(const SavedMatch& m) {
    const PlayerScore& onTurn = m.record.OnTurn();
    const PlayerScore& other = m.record.PlayOrder ? m.record.Player1 : m.record.Player2;
    if (!SavedGameInRange(onTurn, m.GameRound, m.FallCntBefore)) return false;
    if (!SavedGameInRange(other, 0, 0)) return false;
    if (m.BackCnt < 0 || m.BackCnt > kMostRestarts) return false;
    if (m.Level < kLowestLevel || m.Level > kHighestLevel) return false;
    if (m.GameRound % 2 == 0) return true;
    return kRackPins - PinsStanding(m.pins) == m.FallCntBefore;
}

MatchSheets ReadMatchSheets(const SavedState& state, const MatchFiles& files) {
    MatchSheets s;
    for (int k = 0; k < saved::kScoreCells; ++k) {
        s.sheet1[k] = state.ReadMark(files.Cell1(k));
        s.sheet2[k] = state.ReadMark(files.Cell2(k));
    }
    return s;
}

bool EmptyMatchSheets(SavedState& state, const MatchFiles& files) {
    // The saved match is withdrawn first, in the same save: its sheets are about to go.
    SavedBatch batch;
    if (state.Exists(files.Initial)) batch.Text(files.Initial, "0");
    for (int k = 0; k < saved::kScoreCells; ++k)
        batch.Text(files.Cell1(k), "").Text(files.Cell2(k), "");
    return WriteTogether(state, batch);
}

bool WithdrawMatchOffer(SavedState& state, const MatchFiles& files) {
    if (!state.Exists(files.Initial) || state.ReadInt(files.Initial) == 0) return true;
    return state.WriteText(files.Initial, "0");
}

SavedBatch FinishedMatchBatch(const MatchFiles& files) {
    SavedBatch batch;
    for (const SavedFile* file : files.FinishedOrder())
        batch.Text(*file, "0");
    PinsStanding(batch, files);
    return batch;
}

bool SaveFinishedMatch(SavedState& state, const MatchFiles& files) {
    return WriteTogether(state, FinishedMatchBatch(files));
}

bool SaveMatchInProgress(SavedState& state, const MatchFiles& files, const SavedMatch& m) {
    const PlayerScore& p1 = m.record.Player1;
    const PlayerScore& p2 = m.record.Player2;
    SavedBatch batch;
    batch.Text(files.Initial, "1").Text(files.Initial2, "0").Text(files.Initial3, "0");
    batch.Int(files.BackCnt, m.BackCnt)
        .Int(files.GameRound, m.GameRound)
        .Int(files.FallCntBefore, m.FallCntBefore)
        .Int(files.CurrentScore1, p1.CurrentScore)
        .Int(files.CurrentScore2, p2.CurrentScore)
        .Int(files.Strike1, p1.Strike)
        .Int(files.Strike2, p2.Strike)
        .Int(files.Spare1, p1.Spare)
        .Int(files.Spare2, p2.Spare);
    if (files.Level) batch.Int(*files.Level, m.Level);
    batch.Flag(files.StrikeBefore1, p1.StrikeBefore)
        .Flag(files.StrikeBefore1_2, p1.StrikeBefore2)
        .Flag(files.StrikeBefore2, p2.StrikeBefore)
        .Flag(files.StrikeBefore2_2, p2.StrikeBefore2)
        .Flag(files.SpareBefore1, p1.SpareBefore)
        .Flag(files.SpareBefore2, p2.SpareBefore)
        .Flag(files.PlayOrder, m.record.PlayOrder);
    if (m.GameRound % 2 == 0) PinsStanding(batch, files);
    return WriteTogether(state, batch);
}

WinCounts ReadWinCounts(const SavedState& state) {
    return {state.ReadInt(saved::kYouWin), state.ReadInt(saved::kAIWin)};
}

WinCounts CountFinishedMatch(SavedState& state, std::int32_t CurrentScore1,
                             std::int32_t CurrentScore2) {
    SavedBatch batch;
    const WinCounts w = FinishedMatchWins(state, CurrentScore1, CurrentScore2, batch);
    WriteTogether(state, batch);
    return w;
}

WinCounts FinishedMatchWins(const SavedState& state, std::int32_t CurrentScore1,
                            std::int32_t CurrentScore2, SavedBatch& batch) {
    WinCounts w = ReadWinCounts(state);
    if (!state.Exists(saved::kYouWin)) batch.Int(saved::kYouWin, w.YouWin);
    if (!state.Exists(saved::kAIWin)) batch.Int(saved::kAIWin, w.AIWin);
    if (CurrentScore1 > CurrentScore2) {
        w.YouWin = OneMore(w.YouWin);
        batch.Int(saved::kYouWin, w.YouWin);
    } else if (CurrentScore1 < CurrentScore2) {
        w.AIWin = OneMore(w.AIWin);
        batch.Int(saved::kAIWin, w.AIWin);
    }
    return w;
}

}  // namespace vellary::rules
