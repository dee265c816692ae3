#include "rules/MatchSaves.h"

#include "rules/GameFiles.h"

#include <algorithm>
#include <limits>

#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

constexpr int kMostRestarts = 2;
constexpr std::int32_t kLowestLevel = 1;
constexpr std::int32_t kHighestLevel = 5;

// Queues a full rack, "1" for each pin. The rules' PinsStanding, which counts a Leave, has the
// same name; the number of arguments picks between them, and SavedMatchReachable uses the other
// one.
void PinsStanding(SavedBatch& batch, const MatchFiles& files) {
    for (int k = 0; k < saved::kPins; ++k)
        batch.Text(files.Pin(k), "1");
}

// A value file of an offered match that cannot be read as its form.
// Missing, damaged, not readable, or no regular file (a folder, a link in a loop).
bool Unreadable(const SavedState& state, const SavedFile& file) {
    return state.Condition(file) != FileCondition::Sound;
}

// A cell or pin file that is there but is no regular file: the set cannot be read back whole.
bool NotAFile(const SavedState& state, const SavedFile& file) {
    return state.Present(file) && !state.Exists(file);
}

// A count at the 32-bit limit stays there, since adding 1 would overflow.
std::int32_t OneMore(std::int32_t v) {
    return v < std::numeric_limits<std::int32_t>::max() ? v + 1 : v;
}

}  // namespace

MatchFiles MatchFilesFor(const std::string& set, int players, std::string_view pinPrefix,
                         bool level) {
    auto integer = [&](const std::string& name) {
        return SavedFile{"/" + set + "_" + name + ".txt", ValueForm::Integer, "0"};
    };
    auto flag = [&](const std::string& name) {
        return SavedFile{"/" + set + "_" + name + ".txt", ValueForm::Flag, "0"};
    };
    MatchFiles f;
    f.Initial = integer("Initial");
    f.Initial2 = integer("Initial2");
    f.Initial3 = integer("Initial3");
    f.BackCnt = integer("BackCnt");
    f.GameRound = integer("GameRound");
    f.FallCntBefore = integer("FallCntBefore");
    f.PlayOrder = players == kMatchPlayers ? flag("PlayOrder") : integer("PlayOrder");
    if (level) f.Level = SavedFile{"/" + set + "_Level.txt", ValueForm::Integer, "1"};
    for (int p = 1; p <= players; ++p) {
        const std::string n = std::to_string(p);
        f.players.push_back({integer("CurrentScore" + n), integer("Strike" + n),
                             integer("Spare" + n), flag("StrikeBefore" + n),
                             flag("StrikeBefore" + n + "_2"), flag("SpareBefore" + n),
                             "/" + set + n + "_Score"});
    }
    f.pinPrefix = pinPrefix;
    AddGameFiles(f);
    return f;
}

// The order is relied on by index: 0 to 2 are the markers and 3 is BackCnt, so OpenMatchFiles
// starts at 4 and ReadMatchOffer at 3. Two players give 19 entries. Level is not among them and is
// handled separately by the callers that need it. The pointers lead into this MatchFiles, so it
// must outlive the list and its players must not be resized meanwhile.
std::vector<const SavedFile*> MatchFiles::FinishedOrder() const {
    std::vector<const SavedFile*> order = {&Initial, &Initial2,  &Initial3,
                                           &BackCnt, &GameRound, &FallCntBefore};
    for (const PlayerFiles& p : players)
        order.push_back(&p.CurrentScore);
    for (const PlayerFiles& p : players)
        order.push_back(&p.Strike);
    for (const PlayerFiles& p : players)
        order.push_back(&p.Spare);
    for (const PlayerFiles& p : players) {
        order.push_back(&p.StrikeBefore);
        order.push_back(&p.StrikeBefore_2);
    }
    for (const PlayerFiles& p : players)
        order.push_back(&p.SpareBefore);
    order.push_back(&PlayOrder);
    return order;
}

SavedFile PlayerFiles::Cell(int k) const {
    return saved::ScoreCellFile(k, cellPrefix);
}

SavedFile MatchFiles::Pin(int k) const {
    return saved::PinFile(k, pinPrefix);
}

// Built at the first call and shared from then on. This set has no Level file, so its level is
// neither saved nor read back.
const MatchFiles& AIPlayFiles() {
    static const MatchFiles files = MatchFilesFor("A", kMatchPlayers, saved::kAIPinPrefix, false);
    return files;
}

const MatchFiles& DualPlayFiles() {
    static const MatchFiles files = MatchFilesFor("D", kMatchPlayers, saved::kDualPinPrefix, true);
    return files;
}

const MatchFiles& PartyPlayFiles() {
    static const MatchFiles files = [] {
        MatchFiles f = MatchFilesFor("P", 4, saved::kPartyPinPrefix, true);
        f.Bowlers = SavedFile{"/P_Players.txt", ValueForm::Integer, "4"};
        return f;
    }();
    return files;
}

Match ContinuedMatch(const SavedMatch& saved, const MatchSheets& sheets) {
    Match m;
    m.New(static_cast<int>(sheets.sheets.size()));
    for (std::size_t p = 0; p < sheets.sheets.size(); ++p)
        m.Sheets[p] = ScoreSheet::FromMarks(sheets.sheets[p]);
    m.PlayOrder = saved.record.PlayOrder;
    m.BackCnt = saved.BackCnt;
    m.Standing = saved.pins;
    return m;
}

SavedMatch SavedMatchOf(const Match& match, std::int32_t Level) {
    SavedMatch m;
    m.BackCnt = match.BackCnt;
    m.GameRound = match.GameRound();
    m.FallCntBefore = match.FallCntBefore();
    m.record = match.Record();
    m.Level = Level;
    m.pins = match.Standing;
    return m;
}

std::optional<std::int32_t> OpenMatchFiles(SavedState& state, const MatchFiles& files) {
    for (int k = 0; k < saved::kScoreCells; ++k)
        for (const PlayerFiles& p : files.players)
            state.CreateIfMissing(p.Cell(k));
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
    if (files.Bowlers) state.CreateIfMissing(*files.Bowlers);
    return backCnt;
}

SavedMatchOffer ReadMatchOffer(const SavedState& state, const MatchFiles& files) {
    SavedMatch saved;
    return ReadMatchOffer(state, files, saved);
}

SavedMatchOffer ReadMatchOffer(const SavedState& state, const MatchFiles& files,
                               SavedMatch& saved) {
    if (!state.Present(files.Initial)) return SavedMatchOffer::None;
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
    if (files.Bowlers && Unreadable(state, *files.Bowlers)) return SavedMatchOffer::Damaged;
    for (int k = 0; k < saved::kScoreCells; ++k)
        for (const PlayerFiles& p : files.players)
            if (NotAFile(state, p.Cell(k))) return SavedMatchOffer::Damaged;
    for (int k = 0; k < saved::kPins; ++k)
        if (NotAFile(state, files.Pin(k))) return SavedMatchOffer::Damaged;
    saved = ReadSavedMatch(state, files);
    if (!SavedMatchReachable(saved)) return SavedMatchOffer::Damaged;
    return SheetsCarry(ReadMatchSheets(state, files, saved.record.Players.size()), saved)
               ? SavedMatchOffer::Offered
               : SavedMatchOffer::Damaged;
}

bool MatchOffered(const SavedState& state, const MatchFiles& files) {
    return ReadMatchOffer(state, files) == SavedMatchOffer::Offered;
}

SavedMatch ReadSavedMatch(const SavedState& state, const MatchFiles& files) {
    SavedMatch m;
    m.BackCnt = state.ReadInt(files.BackCnt);
    m.GameRound = state.ReadInt(files.GameRound);
    m.FallCntBefore = state.ReadInt(files.FallCntBefore);
    std::vector<PlayerScore>& players = m.record.Players;
    players.resize(files.players.size());
    for (std::size_t p = 0; p < players.size(); ++p)
        players[p].CurrentScore = state.ReadInt(files.players[p].CurrentScore);
    for (std::size_t p = 0; p < players.size(); ++p)
        players[p].Strike = state.ReadInt(files.players[p].Strike);
    for (std::size_t p = 0; p < players.size(); ++p)
        players[p].Spare = state.ReadInt(files.players[p].Spare);
    if (files.Level) m.Level = state.ReadInt(*files.Level);
    for (std::size_t p = 0; p < players.size(); ++p) {
        players[p].StrikeBefore = state.ReadFlag(files.players[p].StrikeBefore);
        players[p].StrikeBefore2 = state.ReadFlag(files.players[p].StrikeBefore_2);
    }
    for (std::size_t p = 0; p < players.size(); ++p)
        players[p].SpareBefore = state.ReadFlag(files.players[p].SpareBefore);
    m.record.PlayOrder = files.PlayOrder.form == ValueForm::Flag
                             ? (state.ReadFlag(files.PlayOrder) ? 1 : 0)
                             : state.ReadInt(files.PlayOrder);
    m.pins = ReadPinFiles(state, files.pinPrefix);
    if (files.Bowlers) {
        // Fewer bowlers than the set has files for: the others' files are not theirs. A count
        // outside the set reads as none, which no match can be.
        const std::int32_t bowlers = state.ReadInt(*files.Bowlers);
        const bool fits = bowlers >= 1 && bowlers <= static_cast<std::int32_t>(players.size());
        players.resize(fits ? static_cast<std::size_t>(bowlers) : 0);
    }
    return m;
}

bool SavedMatchReachable(const SavedMatch& m) {
    const std::vector<PlayerScore>& players = m.record.Players;
    if (players.empty()) return false;
    if (m.record.PlayOrder < 0 || m.record.PlayOrder > m.record.LastPlayer()) return false;
    for (std::int32_t p = 0; p <= m.record.LastPlayer(); ++p) {
        const bool onTurn = p == m.record.PlayOrder;
        if (!SavedGameInRange(players[static_cast<std::size_t>(p)], onTurn ? m.GameRound : 0,
                              onTurn ? m.FallCntBefore : 0))
            return false;
    }
    if (m.BackCnt < 0 || m.BackCnt > kMostRestarts) return false;
    if (m.Level < kLowestLevel || m.Level > kHighestLevel) return false;
    if (m.GameRound % 2 == 0) return true;
    return kRackPins - PinsStanding(m.pins) == m.FallCntBefore;
}

MatchSheets ReadMatchSheets(const SavedState& state, const MatchFiles& files,
                            std::optional<std::size_t> bowlers) {
    MatchSheets s;
    s.sheets.resize(std::min(bowlers.value_or(files.players.size()), files.players.size()));
    for (int k = 0; k < saved::kScoreCells; ++k)
        for (std::size_t p = 0; p < s.sheets.size(); ++p)
            s.sheets[p][k] = state.ReadMark(files.players[p].Cell(k));
    return s;
}

bool SheetsCarry(const MatchSheets& sheets, const SavedMatch& m) {
    const std::vector<PlayerScore>& players = m.record.Players;
    if (sheets.sheets.size() != players.size()) return false;
    if (m.record.PlayOrder < 0 || m.record.PlayOrder > m.record.LastPlayer()) return false;
    for (std::size_t p = 0; p < players.size(); ++p) {
        const ScoreSheet sheet = ScoreSheet::FromMarks(sheets.sheets[p]);
        if (sheet.Score() != players[p]) return false;
        if (static_cast<std::int32_t>(p) != m.record.PlayOrder) continue;
        const int g = sheet.NextRound();
        const int before = g % 2 != 0 ? sheet.PinsOf(g - 1).value_or(0) : 0;
        if (g != m.GameRound || before != m.FallCntBefore || sheet.Over()) return false;
    }
    return true;
}

bool EmptyMatchSheets(SavedState& state, const MatchFiles& files) {
    // The saved match is withdrawn first, in the same save: its sheets are about to go.
    SavedBatch batch;
    // A missing marker already means no offer, so it is not created here.
    if (state.Exists(files.Initial)) batch.Text(files.Initial, "0");
    for (int k = 0; k < saved::kScoreCells; ++k)
        for (const PlayerFiles& p : files.players)
            batch.Text(p.Cell(k), "");
    return WriteTogether(state, batch);
}

bool WithdrawMatchOffer(SavedState& state, const MatchFiles& files) {
    // With the marker missing or reading 0 there is nothing to withdraw, which counts as success
    // without a write.
    if (!state.Exists(files.Initial) || state.ReadInt(files.Initial) == 0) return true;
    return state.WriteText(files.Initial, "0");
}

// Zeroes the markers, counts, scores and flags and stands the pins up again. Score cells and Level
// are left as they are. The batch is returned unwritten so that a caller can add the win counts or
// the history to the same save.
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

SaveOutcome SaveMatchInProgress(SavedState& state, const MatchFiles& files, const SavedMatch& m) {
    const std::vector<PlayerScore>& players = m.record.Players;
    const std::size_t n = std::min(players.size(), files.players.size());
    SavedBatch batch;
    batch.Text(files.Initial, "1").Text(files.Initial2, "0").Text(files.Initial3, "0");
    batch.Int(files.BackCnt, m.BackCnt)
        .Int(files.GameRound, m.GameRound)
        .Int(files.FallCntBefore, m.FallCntBefore);
    for (std::size_t p = 0; p < n; ++p)
        batch.Int(files.players[p].CurrentScore, players[p].CurrentScore);
    for (std::size_t p = 0; p < n; ++p)
        batch.Int(files.players[p].Strike, players[p].Strike);
    for (std::size_t p = 0; p < n; ++p)
        batch.Int(files.players[p].Spare, players[p].Spare);
    if (files.Level) batch.Int(*files.Level, m.Level);
    if (files.Bowlers) batch.Int(*files.Bowlers, static_cast<std::int32_t>(n));
    for (std::size_t p = 0; p < n; ++p) {
        batch.Flag(files.players[p].StrikeBefore, players[p].StrikeBefore)
            .Flag(files.players[p].StrikeBefore_2, players[p].StrikeBefore2);
    }
    for (std::size_t p = 0; p < n; ++p)
        batch.Flag(files.players[p].SpareBefore, players[p].SpareBefore);
    if (files.PlayOrder.form == ValueForm::Flag)
        batch.Flag(files.PlayOrder, m.record.PlayOrder != 0);
    else
        batch.Int(files.PlayOrder, m.record.PlayOrder);
    if (m.GameRound % 2 == 0) PinsStanding(batch, files);
    return SaveTogether(state, batch);
}

WinCounts ReadWinCounts(const SavedState& state) {
    return {state.ReadInt(saved::kYouWin), state.ReadInt(saved::kAIWin)};
}

// For a caller with nothing else to save; FinishedMatchWins takes a batch when the counts must go
// to disk with other files.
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
    if (CurrentScore1 > CurrentScore2) w.YouWin = OneMore(w.YouWin);
    if (CurrentScore1 < CurrentScore2) w.AIWin = OneMore(w.AIWin);
    // The tally is one record of two files: both are written, so one that cannot be read keeps
    // the other from counting a match it would not show beside it.
    batch.Int(saved::kYouWin, w.YouWin);
    batch.Int(saved::kAIWin, w.AIWin);
    return w;
}

}  // namespace vellary::rules
