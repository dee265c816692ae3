#include "rules/PracticeLog.h"

#include <charconv>

#include "rules/History.h"

namespace vellary::rules {

namespace {

constexpr std::string_view kDateHead = "{\"date\":\"";
constexpr std::string_view kLeaveHead = "\",\"leave\":\"";
constexpr std::string_view kMadeHead = "\",\"made\":";

// Takes head off the front of text; false when text does not start with it.
bool Take(std::string_view& text, std::string_view head) {
    if (text.substr(0, head.size()) != head) return false;
    text.remove_prefix(head.size());
    return true;
}

}  // namespace

std::optional<Leave> LeaveOfName(std::string_view name) {
    Leave leave{};
    if (name.empty()) return std::nullopt;
    while (true) {
        const std::size_t dash = name.find('-');
        const std::string_view part = name.substr(0, dash);
        int number = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || number < 1 ||
            number > kRackPins || leave[SpotOf(number)])
            return std::nullopt;
        leave[SpotOf(number)] = true;
        if (dash == std::string_view::npos) break;
        name.remove_prefix(dash + 1);
    }
    return leave;
}

std::string PracticeLine(const PracticeTry& attempt) {
    return std::string(kDateHead) + attempt.date + std::string(kLeaveHead) +
           LeaveName(attempt.leave) + std::string(kMadeHead) + (attempt.made ? "true" : "false") +
           "}";
}

std::optional<PracticeTry> ParsePracticeLine(std::string_view line) {
    PracticeTry attempt;
    if (!Take(line, kDateHead) || line.size() < 10 || !IsDay(line.substr(0, 10)))
        return std::nullopt;
    attempt.date = line.substr(0, 10);
    line.remove_prefix(10);
    if (!Take(line, kLeaveHead)) return std::nullopt;
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos) return std::nullopt;
    const std::optional<Leave> leave = LeaveOfName(line.substr(0, quote));
    if (!leave) return std::nullopt;
    attempt.leave = *leave;
    line.remove_prefix(quote);
    if (!Take(line, kMadeHead)) return std::nullopt;
    if (line == "true}")
        attempt.made = true;
    else if (line != "false}")
        return std::nullopt;
    return attempt;
}

PracticeLog ParsePracticeLog(std::string_view text) {
    PracticeLog log;
    for (const std::string_view line : SavedLines(text)) {
        if (std::optional<PracticeTry> attempt = ParsePracticeLine(line))
            log.tries.push_back(std::move(*attempt));
        else
            ++log.damaged;
    }
    return log;
}

bool WholePracticeLog(std::string_view text) {
    return ParsePracticeLog(text).damaged == 0;
}

PracticeLog ReadPracticeLog(const SavedState& state) {
    if (const std::optional<std::string> text = state.ReadText(kPracticeFile))
        return ParsePracticeLog(*text);
    PracticeLog none;
    none.unreadable = state.Present(kPracticeFile);
    return none;
}

Conversion TallyOf(const PracticeLog& log, const Leave& leave) {
    Conversion tally;
    for (const PracticeTry& attempt : log.tries) {
        if (attempt.leave != leave) continue;
        ++tally.chances;
        tally.made += attempt.made;
    }
    return tally;
}

SaveOutcome AddPracticeTry(SavedState& state, const PracticeTry& attempt) {
    PracticeLog log = ReadPracticeLog(state);
    if (log.unreadable || log.damaged > 0)
        return {
            true, "the practice log " + std::string(kPracticeFile.name) + " could not be read", {}};
    log.tries.push_back(attempt);
    const std::size_t from =
        log.tries.size() > kPracticeTries ? log.tries.size() - kPracticeTries : 0;
    std::string text;
    for (std::size_t i = from; i < log.tries.size(); ++i)
        text += PracticeLine(log.tries[i]) + '\n';
    SavedBatch batch;
    batch.Text(kPracticeFile, text);
    return SaveTogether(state, batch);
}

}  // namespace vellary::rules
