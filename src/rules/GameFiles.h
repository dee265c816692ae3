#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "rules/SavedState.h"

// Every file the game keeps in its data folder, by name: the single-player game and records
// (rules/SavedFiles.h), the three match sets (rules/MatchSaves.h), the histories, the practice
// log and the sheets' leaves. A save journal names only these (rules/SaveJournal.h).
namespace vellary::rules {

struct MatchFiles;

// A match set made by MatchFilesFor joins the table (a screen's set is the table's once the
// set is made; the sets of the game's screens are in it from the start).
void AddGameFiles(const MatchFiles& files);

// The file of this name, or null when the game keeps none by that name.
const SavedFile* FindGameFile(std::string_view name);
// How many there are: no save writes more files than that.
std::size_t GameFileCount();

// The lifetime records: the six single-player records, the two win counts, the recent games
// and the roll history. Counted from each other, they are saved only while every one a save
// writes was read.
bool IsRecordFile(std::string_view name);
std::vector<std::string_view> RecordFileNames();

}  // namespace vellary::rules
