// The saved-state readers on files of any content: the input is split at NUL bytes into the
// values of the files below, in turn, and every reader the screens use at opening and on
// continuing reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/MemoryFiles.h"
#include "rules/LifetimeRecords.h"
#include "rules/MatchSaves.h"
#include "rules/RecentScores.h"
#include "rules/SaveJournal.h"
#include "rules/SavedFiles.h"
#include "rules/SinglePlaySaves.h"

using namespace vellary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names = {"/SaveJournal.txt", "/RecentScores.txt"};
    for (const rules::SavedFile* f : rules::saved::kSinglePlayStateFiles)
        names.push_back(f->name);
    for (const rules::SavedFile* f : rules::saved::kRecordsResetOrder)
        names.push_back(f->name);
    for (const rules::MatchFiles* set : {&rules::AIPlayFiles(), &rules::DualPlayFiles()}) {
        for (const rules::SavedFile* f : set->FinishedOrder())
            names.push_back(f->name);
        if (set->Level) names.push_back(set->Level->name);
        for (int k = 0; k < rules::saved::kPins; ++k)
            names.push_back(set->Pin(k).name);
        for (int k = 0; k < 4; ++k)
            names.push_back(set->players[0].Cell(k).name);
    }
    for (int k = 0; k < rules::saved::kPins; ++k)
        names.push_back(rules::saved::PinFile(k).name);
    for (int k = 0; k < rules::saved::kScoreCells; ++k)
        names.push_back(rules::saved::ScoreCellFile(k).name);

    host::MemoryFiles files;
    std::size_t at = 0;
    for (const std::string& name : names) {
        if (at > input.size()) break;
        const std::size_t end = std::min(input.find('\0', at), input.size());
        // Files in memory always take what is written.
        static_cast<void>(files.WriteAllText(name, std::string(input.substr(at, end - at))));
        at = end + 1;
    }
    rules::SavedState state(files, "");
    rules::ParseSavedInt(input);
    rules::IsSavedMark(input);
    rules::ReadJournal(input);
    rules::FinishInterruptedSave(state);
    rules::ReadLifetimeRecords(state);
    rules::ReadRecentScores(state);
    rules::ChooseSinglePlayOpening(state);
    rules::ReadContinuedGame(state);
    for (const rules::MatchFiles* set : {&rules::AIPlayFiles(), &rules::DualPlayFiles()}) {
        rules::ReadMatchOffer(state, *set);
        rules::ReadMatchSheets(state, *set);
    }
    return 0;
}
