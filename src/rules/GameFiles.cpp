#include "rules/GameFiles.h"

#include <map>
#include <string>

#include "rules/History.h"
#include "rules/MatchSaves.h"
#include "rules/PracticeLog.h"
#include "rules/SavedFiles.h"

namespace vellary::rules {

namespace {

using Table = std::map<std::string, SavedFile, std::less<>>;

void Add(Table& table, const SavedFile& file) {
    table.emplace(file.name, file);
}

void AddSheet(Table& table, std::string_view cellPrefix) {
    for (int k = 0; k < saved::kScoreCells; ++k)
        Add(table, saved::ScoreCellFile(k, cellPrefix));
    Add(table, saved::LeavesFile(cellPrefix));
}

void AddMatch(Table& table, const MatchFiles& files) {
    for (const SavedFile* file : files.FinishedOrder())
        Add(table, *file);
    if (files.Level) Add(table, *files.Level);
    if (files.Bowlers) Add(table, *files.Bowlers);
    for (const PlayerFiles& player : files.players)
        AddSheet(table, player.cellPrefix);
    for (int k = 0; k < saved::kPins; ++k)
        Add(table, files.Pin(k));
}

const Table& GameFiles() {
    static const Table table = [] {
        Table t;
        for (const SavedFile* file : saved::kSinglePlayStateFiles)
            Add(t, *file);
        for (const SavedFile* file : saved::kRecordsResetOrder)
            Add(t, *file);
        Add(t, saved::kRecentScores);
        Add(t, kHistoryFile);
        Add(t, kPracticeFile);
        // The settings' switches, each its own file.
        Add(t, saved::kSoundOn);
        Add(t, saved::kMusicOn);
        Add(t, saved::kQuickRolls);
        Add(t, saved::kFollowBall);
        AddSheet(t, saved::kScorePrefix);
        for (int k = 0; k < saved::kPins; ++k)
            Add(t, saved::PinFile(k));
        AddMatch(t, AIPlayFiles());
        AddMatch(t, DualPlayFiles());
        AddMatch(t, PartyPlayFiles());
        return t;
    }();
    return table;
}

Table& MadeSets() {
    static Table table;
    return table;
}

}  // namespace

void AddGameFiles(const MatchFiles& files) {
    AddMatch(MadeSets(), files);
}

const SavedFile* FindGameFile(std::string_view name) {
    for (const Table* table : {&GameFiles(), static_cast<const Table*>(&MadeSets())}) {
        const auto it = table->find(name);
        if (it != table->end()) return &it->second;
    }
    return nullptr;
}

std::size_t GameFileCount() {
    return GameFiles().size() + MadeSets().size();
}

std::vector<std::string_view> RecordFileNames() {
    std::vector<std::string_view> names;
    names.reserve(saved::kRecordsResetOrder.size() + 2);
    for (const SavedFile* file : saved::kRecordsResetOrder)
        names.push_back(file->name);
    names.push_back(saved::kRecentScores.name);
    names.push_back(kHistoryFile.name);
    return names;
}

bool IsRecordFile(std::string_view name) {
    for (std::string_view record : RecordFileNames())
        if (record == name) return true;
    return false;
}

}  // namespace vellary::rules
