#include "rules/History.h"

#include <charconv>
#include <cstddef>
#include <map>
#include <variant>

namespace vellary::rules {

namespace {

constexpr std::int32_t kPerfectGame = 300;

// --- A small reader for the history's JSON lines -------------------------------------------
// Values as the lines use them: null, integers, strings, arrays and objects (true, false and
// numbers with a fraction are read so a line edited by hand can be skipped field by field, and
// are of no use to any field).
struct Json;
using JsonArray = std::vector<Json>;
using JsonObject = std::map<std::string, Json, std::less<>>;
// The alternative held is the value's kind, and the field checks ask for one exact kind: a number
// is usable only as int64_t, so a double or a bool never passes for a count.
struct Json {
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject>
        value;
};

// A recursive descent over one line. pos_ moves forward through the text and a failure is not
// rewound, since nullopt from any nested value fails the whole document. The text is only viewed,
// so it must outlive the reader; the values returned own their strings.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The one value the whole text holds, white space around it allowed.
    std::optional<Json> Document() {
        std::optional<Json> v = Value(0);
        SkipSpace();
        // Anything left after the value fails the text, so two objects on one line are damaged,
        // not read as the first.
        if (!v || pos_ != text_.size()) return std::nullopt;
        return v;
    }

  private:
    static constexpr int kMaxDepth = 16;

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    // Skips white space even when c is not there, which is harmless between tokens. String must
    // not use it for its content, where spaces count.
    bool Take(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Does not look at what follows the word: "nullx" passes here, and the leftover x then fails
    // the caller's check for a comma, a bracket or the end.
    bool Word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    std::optional<Json> Value(int depth) {
        // Bounds the recursion, so a line of endless opening brackets fails instead of exhausting
        // the stack. A history line needs only depth 3: the object, its leaves, one leave, a pin.
        if (depth > kMaxDepth) return std::nullopt;
        SkipSpace();
        if (pos_ >= text_.size()) return std::nullopt;
        const char c = text_[pos_];
        if (c == '{') return Object(depth);
        if (c == '[') return Array(depth);
        if (c == '"') {
            std::optional<std::string> s = String();
            if (!s) return std::nullopt;
            return Json{std::move(*s)};
        }
        if (Word("null")) return Json{nullptr};
        if (Word("true")) return Json{true};
        if (Word("false")) return Json{false};
        return Number();
    }

    std::optional<Json> Object(int depth) {
        ++pos_;  // '{'
        JsonObject object;
        if (Take('}')) return Json{std::move(object)};
        do {
            // String expects to stand on the quote itself, so the space after '{' or a comma is
            // skipped here.
            SkipSpace();
            std::optional<std::string> key = String();
            if (!key || !Take(':')) return std::nullopt;
            std::optional<Json> v = Value(depth + 1);
            if (!v) return std::nullopt;
            // A repeated key keeps its last value.
            object.insert_or_assign(std::move(*key), std::move(*v));
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return Json{std::move(object)};
    }

    std::optional<Json> Array(int depth) {
        ++pos_;  // '['
        JsonArray array;
        if (Take(']')) return Json{std::move(array)};
        do {
            // After a comma a value must follow, so "[1,]" fails here: Value finds ']' and Number
            // gets no digits.
            std::optional<Json> v = Value(depth + 1);
            if (!v) return std::nullopt;
            array.push_back(std::move(*v));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return Json{std::move(array)};
    }

    // Escapes are read back to their characters; \u is kept only for ASCII (the game writes
    // nothing else), any other code point makes the string damaged.
    std::optional<std::string> String() {
        if (pos_ >= text_.size() || text_[pos_] != '"') return std::nullopt;
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and
            // so as control characters where char is signed.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return std::nullopt;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    const std::string_view hex = text_.substr(pos_, 4);
                    const auto [end, ec] =
                        std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
                    if (ec != std::errc() || end != hex.data() + 4 || code >= 0x80)
                        return std::nullopt;
                    out += static_cast<char>(code);
                    pos_ += 4;
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::optional<Json> Number() {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        // Stays true only for an optional minus and digits. "12" gives the integer 12; "1.5" and
        // "1e3" are swallowed whole by the loop below and become a double.
        bool whole = true;
        while (pos_ < text_.size() &&
               (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E' ||
                text_[pos_] == '+' || text_[pos_] == '-' ||
                (text_[pos_] >= '0' && text_[pos_] <= '9'))) {
            whole = false;
            ++pos_;
        }
        const std::string_view digits = text_.substr(start, pos_ - start);
        if (digits.empty() || digits == "-") return std::nullopt;
        if (!whole) return Json{0.5};  // a fraction or exponent: of no field's kind
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // An integer too large for int64_t ends here as well, and damages its line.
        if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return Json{n};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

const Json* Field(const JsonObject& object, std::string_view name) {
    // The map's transparent std::less<> lets a string_view be looked up without building a
    // std::string.
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> IntIn(const Json* v, std::int64_t least, std::int64_t most) {
    if (!v) return std::nullopt;
    const auto* n = std::get_if<std::int64_t>(&v->value);
    // The range is tested on the 64-bit value, before the cast could cut it down.
    if (!n || *n < least || *n > most) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}

// A leave in the bowlers' numbers: [7, 10]; each pin once.
std::optional<Leave> LeaveOf(const Json& v) {
    const auto* pins = std::get_if<JsonArray>(&v.value);
    if (!pins) return std::nullopt;
    Leave standing{};
    for (const Json& pin : *pins) {
        const std::optional<std::int32_t> number = IntIn(&pin, 1, kRackPins);
        if (!number || standing[SpotOf(*number)]) return std::nullopt;
        standing[SpotOf(*number)] = true;
    }
    return standing;
}

}  // namespace

bool IsDay(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

namespace {

bool IsHistoryMode(std::string_view mode) {
    return mode == "SinglePlay" || mode == "AIPlay";
}

// --- Writing ---------------------------------------------------------------------------------

void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string HistoryLine(const HistoryGame& game) {
    std::string out = "{\"date\":";
    AppendString(out, game.date);
    out += ",\"mode\":";
    AppendString(out, game.mode);
    out += ",\"score\":" + std::to_string(game.score) + ",\"rolls\":[";
    for (std::size_t i = 0; i < game.rolls.size(); ++i)
        out += (i ? "," : "") + std::to_string(game.rolls[i]);
    out += "],\"leaves\":[";
    for (std::size_t f = 0; f < game.leaves.size(); ++f) {
        if (f) out += ',';
        if (!game.leaves[f]) {
            out += "null";
            continue;
        }
        out += '[';
        bool first = true;
        for (int number = 1; number <= kRackPins; ++number) {
            if (!(*game.leaves[f])[SpotOf(number)]) continue;
            out += (first ? "" : ",") + std::to_string(number);
            first = false;
        }
        out += ']';
    }
    out += "]}";
    return out;
}

std::optional<HistoryGame> ParseHistoryLine(std::string_view line) {
    const std::optional<Json> doc = JsonReader(line).Document();
    if (!doc) return std::nullopt;
    const auto* object = std::get_if<JsonObject>(&doc->value);
    if (!object) return std::nullopt;
    HistoryGame game;
    const Json* date = Field(*object, "date");
    const Json* mode = Field(*object, "mode");
    const auto* dateText = date ? std::get_if<std::string>(&date->value) : nullptr;
    const auto* modeText = mode ? std::get_if<std::string>(&mode->value) : nullptr;
    const std::optional<std::int32_t> score = IntIn(Field(*object, "score"), 0, kPerfectGame);
    const Json* rolls = Field(*object, "rolls");
    const Json* leaves = Field(*object, "leaves");
    const auto* rollList = rolls ? std::get_if<JsonArray>(&rolls->value) : nullptr;
    const auto* leaveList = leaves ? std::get_if<JsonArray>(&leaves->value) : nullptr;
    if (!dateText || !modeText || !score || !rollList || !leaveList) return std::nullopt;
    if (!IsDay(*dateText) || !IsHistoryMode(*modeText)) return std::nullopt;
    game.date = *dateText;
    game.mode = *modeText;
    game.score = *score;
    for (const Json& roll : *rollList) {
        const std::optional<std::int32_t> pins = IntIn(&roll, 0, 10);
        if (!pins) return std::nullopt;
        game.rolls.push_back(*pins);
    }
    const auto frames = FramesOf(game.rolls);
    if (!frames || leaveList->size() != game.leaves.size()) return std::nullopt;
    for (std::size_t f = 0; f < game.leaves.size(); ++f) {
        const Json& leave = (*leaveList)[f];
        if (std::holds_alternative<std::nullptr_t>(leave.value)) continue;
        game.leaves[f] = LeaveOf(leave);
        // The leave must be what the frame's first ball left.
        if (!game.leaves[f] || PinsStanding(*game.leaves[f]) != 10 - (*frames)[f].first)
            return std::nullopt;
    }
    return game;
}

std::vector<std::string_view> SavedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos) lines.push_back(line);
    }
    return lines;
}

History ParseHistory(std::string_view text) {
    History history;
    for (const std::string_view line : SavedLines(text)) {
        if (std::optional<HistoryGame> game = ParseHistoryLine(line))
            history.games.push_back(std::move(*game));
        else
            ++history.damaged;
    }
    return history;
}

bool WholeHistory(std::string_view text) {
    return ParseHistory(text).damaged == 0;
}

History ReadHistory(const SavedState& state) {
    const std::optional<std::string> text = state.ReadText(kHistoryFile);
    if (text) return ParseHistory(*text);
    History none;
    none.unreadable = state.Present(kHistoryFile);
    return none;
}

std::string HistoryTextWith(const SavedState& state, const HistoryGame& game) {
    // Only the games are taken, so damaged lines are not carried into the new text.
    std::vector<HistoryGame> games = ReadHistory(state).games;
    games.push_back(game);
    const std::size_t keep = kHistoryGames;
    // The oldest games stand first and go first: one game over the limit gives from = 1.
    const std::size_t from = games.size() > keep ? games.size() - keep : 0;
    std::string text;
    for (std::size_t i = from; i < games.size(); ++i) {
        text += HistoryLine(games[i]);
        text += '\n';
    }
    return text;
}

void AddToHistory(SavedBatch& batch, const SavedState& state, const HistoryGame& game) {
    // The text is built from state alone, so a game already waiting in the batch is not in it.
    batch.Text(kHistoryFile, HistoryTextWith(state, game));
}

bool AppendToHistory(SavedState& state, const HistoryGame& game) {
    return state.WriteText(kHistoryFile, HistoryTextWith(state, game));
}

bool ClearHistory(SavedState& state) {
    return state.WriteText(kHistoryFile, "");
}

std::vector<std::int32_t> RollsFromMarks(const ScoreMarks& marks) {
    const std::vector<int> balls = ScoreSheet::FromMarks(marks).Balls();
    return {balls.begin(), balls.end()};
}

std::optional<std::array<FrameRolls, 10>> FramesOf(const std::vector<std::int32_t>& rolls) {
    std::array<FrameRolls, 10> frames{};
    std::size_t i = 0;
    // Takes the next roll if it lies in 0 to most. Otherwise, or when the rolls have run out, it
    // gives nothing and i stays put.
    auto next = [&](int most) -> std::optional<std::int32_t> {
        if (i >= rolls.size() || rolls[i] < 0 || rolls[i] > most) return std::nullopt;
        return rolls[i++];
    };
    for (int f = 0; f < 10; ++f) {
        const std::optional<std::int32_t> first = next(10);
        if (!first) return std::nullopt;
        frames[f].first = *first;
        if (*first < 10) {
            // Only the pins still standing can fall: after a 7 a second roll of 4 is refused.
            frames[f].second = next(10 - *first);
            if (!frames[f].second) return std::nullopt;
        }
    }
    // The tenth frame's bonus balls: two after a strike, one after a spare.
    const FrameRolls& tenth = frames[9];
    // No second ball in the tenth means a strike. Its bonus balls are checked but not kept in
    // frames.
    if (!tenth.second) {
        const std::optional<std::int32_t> bonus = next(10);
        // After a bonus of 7 the last ball fells at most 3; after a bonus strike it faces all ten.
        if (!bonus || !next(*bonus == 10 ? 10 : 10 - *bonus)) return std::nullopt;
    } else if (tenth.first + *tenth.second == 10) {
        if (!next(10)) return std::nullopt;
    }
    // Rolls left over make the list invalid. A game of strikes uses exactly 12 rolls, ten frames
    // and two bonus balls; one of open frames uses 20.
    if (i != rolls.size()) return std::nullopt;
    return frames;
}

}  // namespace vellary::rules
