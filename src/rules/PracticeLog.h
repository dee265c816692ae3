#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Leave.h"
#include "rules/SaveJournal.h"
#include "rules/SavedState.h"
#include "rules/Statistics.h"

// The spare practice's tries: one line of JSON a ball in "/Practice.jsonl", oldest first.
//   {"date":"2027-01-05","leave":"3-6-10","made":true}
//   date:  the day of the try, "YYYY-MM-DD"
//   leave: the pins racked, in the bowlers' numbers, lowest first, joined by "-"
//   made:  every racked pin went down
// A line not of that form is damaged: it counts for no tally, and a log with one is not written
// over. Practice is kept apart from the games: no record, history line or grade counts a try.
namespace vellary::rules {

// Whether every line of a log's text is a try.
bool WholePracticeLog(std::string_view text);

inline const SavedFile kPracticeFile{"/Practice.jsonl", ValueForm::Lines, "",
                                     std::numeric_limits<std::int32_t>::min(), &WholePracticeLog};

// The most tries the log keeps; the oldest go first beyond it.
inline constexpr std::size_t kPracticeTries = 5000;

struct PracticeTry {
    std::string date;
    Leave leave{};
    bool made = false;
};

struct PracticeLog {
    std::vector<PracticeTry> tries;  // oldest first
    int damaged = 0;
    bool unreadable = false;  // there, but not readable at all
};

std::string PracticeLine(const PracticeTry& attempt);
std::optional<PracticeTry> ParsePracticeLine(std::string_view line);
PracticeLog ParsePracticeLog(std::string_view text);
PracticeLog ReadPracticeLog(const SavedState& state);

// The leave of a bowlers' name ("7-10", "10"); nothing for any other text.
std::optional<Leave> LeaveOfName(std::string_view name);

// How often this leave was tried in the log, and made.
Conversion TallyOf(const PracticeLog& log, const Leave& leave);

// One try more, the whole log rewritten through the save journal. A log that is there but could
// not be read in full is not written over: the save fails and says why.
SaveOutcome AddPracticeTry(SavedState& state, const PracticeTry& attempt);

}  // namespace vellary::rules
