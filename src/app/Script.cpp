#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/NumberText.h"
#include "host/Input.h"

namespace vellary::app {

namespace {

using Kind = ScriptCommand::Kind;

// Carries only the message, because the code that throws it does not know the line number.
struct Fault {
    std::string what;
};

// Splits on runs of whitespace, so no word is empty and a blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A number in [least, most]; what says what was expected when the word is not one.
double NumberOf(const std::string& word, double least, double most, const std::string& what) {
    // ParseNumber has already refused NaN, which would otherwise slip through both range
    // comparisons.
    const auto value = ParseNumber(word);
    if (!value || *value < least || *value > most) throw Fault{what + ", not \"" + word + "\""};
    return *value;
}

std::int64_t WholeOf(const std::string& word, std::int64_t least, std::int64_t most,
                     const std::string& what) {
    const auto value = ParseWhole(word);
    if (!value || *value < least || *value > most) throw Fault{what + ", not \"" + word + "\""};
    return *value;
}

// How deep arrays and objects nest in a JSON text (0 for a plain value), read without parsing
// it, so a value nested thousands of levels deep is refused before anything recurses into it.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside
            // strings do not count: [{"a":"]"}] has depth 2.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

void Arity(const std::vector<std::string>& w, std::size_t least, std::size_t most,
           const std::string& usage) {
    // The command word is w[0], so size() - 1 counts the arguments. The list must not be empty, or
    // the unsigned subtraction would wrap to a huge count.
    if (w.size() - 1 < least || w.size() - 1 > most) throw Fault{"expected \"" + usage + "\""};
}

// The rest of the line after the first `skip` words, as written.
std::string Rest(const std::string& line, int skip) {
    // Each round passes leading whitespace and then one word. With skip 2, the line expect /a "x
    // y" gives "x  y" with both inner spaces, which rejoining the split words would lose. With
    // skip 0 the line is only trimmed.
    std::size_t i = 0;
    for (int k = 0; k < skip; ++k) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    std::size_t j = line.size();
    while (j > i && std::isspace(static_cast<unsigned char>(line[j - 1])))
        --j;
    return line.substr(i, j - i);
}

// One verb's reader: the line as written (for an expect's value), its words, the command to fill.
using VerbReader = void (*)(const std::string& code, const std::vector<std::string>& w,
                            ScriptCommand& c);

// down, move and touch: a point on the canvas.
void ReadPoint(const std::vector<std::string>& w, Kind kind, ScriptCommand& c) {
    const std::string& verb = w[0];
    Arity(w, 2, 2, verb + " X Y");
    c.kind = kind;
    const std::string range = " as a number of canvas pixels from -100000 to 100000";
    c.x = NumberOf(w[1], -kMostCoordinate, kMostCoordinate, verb + " needs X" + range);
    c.y = NumberOf(w[2], -kMostCoordinate, kMostCoordinate, verb + " needs Y" + range);
}

void ReadScreen(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "screen NAME");
    c.kind = Kind::Screen;
    c.word = w[1];
}

void ReadFrames(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "frames N");
    c.kind = Kind::Frames;
    c.count = WholeOf(w[1], 0, kMostScriptFrames,
                      "frames needs a whole number of frames from 0 to 1000000");
}

void ReadSeconds(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "seconds S");
    c.kind = Kind::Seconds;
    c.x = NumberOf(w[1], 0, kMostScriptSeconds, "seconds needs a number of seconds from 0 to 3600");
}

void ReadDt(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "dt S");
    c.kind = Kind::Dt;
    // The frame time is kept as a float: the range holds for the value the game will use.
    const std::string what = "dt needs a frame time from 0.0001 to 1 second";
    const auto seconds = ParseNumber(w[1]);
    const float dt = seconds ? static_cast<float>(*seconds) : 0;
    if (!(dt >= kLeastFrameTime && dt <= kMostFrameTime))
        throw Fault{what + ", not \"" + w[1] + "\""};
    c.x = dt;
}

void ReadSeed(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "seed N");
    c.kind = Kind::Seed;
    c.count = WholeOf(w[1], 0, INT64_MAX, "seed needs a whole number, 0 or more");
}

void ReadUp(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 0, 0, "up");
    c.kind = Kind::Up;
}

void ReadPress(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "press NAME");
    c.kind = Kind::Press;
    c.word = w[1];
}

void ReadBack(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 0, 1, "back [down|up]");
    c.kind = Kind::Back;
    if (w.size() == 2) {
        if (w[1] == "down")
            c.kind = Kind::BackDown;
        else if (w[1] == "up")
            c.kind = Kind::BackUp;
        else
            throw Fault{"expected \"back\", \"back down\" or \"back up\", not \"back " + w[1] +
                        "\""};
    }
}

// One frame sees every key typed: "enter" and "backspace" by name, any other word as its
// characters.
void ReadKeys(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    if (w.size() < 2) throw Fault{"expected \"keys KEY...\" (a word, enter or backspace)"};
    c.kind = Kind::Keys;
    for (std::size_t i = 1; i < w.size(); ++i)
        c.word += w[i] == "enter" ? "\n" : w[i] == "backspace" ? "\b" : w[i];
}

// One frame sees the gamepad button pressed.
void ReadPad(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 1, 1, "pad BUTTON");
    static const std::pair<const char*, host::PadButton> kButtons[] = {
        {"a", host::PadButton::A},         {"b", host::PadButton::B},
        {"start", host::PadButton::Start}, {"up", host::PadButton::Up},
        {"down", host::PadButton::Down},   {"left", host::PadButton::Left},
        {"right", host::PadButton::Right}, {"rt", host::PadButton::RightTrigger}};
    std::string name = w[1];
    for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    c.kind = Kind::Pad;
    c.count = -1;
    for (const auto& [word, button] : kButtons)
        if (name == word) c.count = static_cast<std::int64_t>(button);
    if (c.count < 0)
        throw Fault{"expected \"pad A\", B, Start, Up, Down, Left, Right or RT, not \"pad " + w[1] +
                    "\""};
}

void ReadDump(const std::string&, const std::vector<std::string>& w, ScriptCommand& c) {
    Arity(w, 0, 1, "dump [FILE]");
    c.kind = Kind::Dump;
    if (w.size() == 2) c.word = w[1];
}

void ReadExpect(const std::string& code, const std::vector<std::string>& w, ScriptCommand& c) {
    if (w.size() < 3) throw Fault{"expected \"expect PATH VALUE\""};
    c.kind = Kind::Expect;
    c.word = w[1];
    try {
        nlohmann::json::json_pointer pointer(c.word);
    } catch (const nlohmann::json::exception&) {
        throw Fault{"expect needs PATH as a JSON Pointer such as /screen, not \"" + c.word + "\""};
    }
    const std::string value = Rest(code, 2);
    if (NestingDepth(value) > kMostValueDepth)
        throw Fault{"expect needs a VALUE nested at most " + std::to_string(kMostValueDepth) +
                    " levels deep"};
    c.value = nlohmann::json::parse(value, nullptr, false);
    if (c.value.is_discarded()) {
        // A bare word stands for a string; anything else must be JSON.
        if (w.size() != 3)
            throw Fault{"expect needs VALUE as JSON or one bare word, not \"" + value + "\""};
        c.value = value;
    }
}

// Every verb and its reader, in the order the message for an unknown one lists them.
constexpr std::pair<std::string_view, VerbReader> kVerbs[] = {
    {"screen", ReadScreen},
    {"frames", ReadFrames},
    {"seconds", ReadSeconds},
    {"dt", ReadDt},
    {"seed", ReadSeed},
    {"down", [](const std::string&, const std::vector<std::string>& w,
                ScriptCommand& c) { ReadPoint(w, Kind::Down, c); }},
    {"move", [](const std::string&, const std::vector<std::string>& w,
                ScriptCommand& c) { ReadPoint(w, Kind::Move, c); }},
    {"up", ReadUp},
    {"touch", [](const std::string&, const std::vector<std::string>& w,
                 ScriptCommand& c) { ReadPoint(w, Kind::Touch, c); }},
    {"press", ReadPress},
    {"back", ReadBack},
    {"keys", ReadKeys},
    {"pad", ReadPad},
    {"dump", ReadDump},
    {"expect", ReadExpect},
};

ScriptCommand ParseLine(const std::string& code, const std::vector<std::string>& w) {
    ScriptCommand c;
    for (const auto& [verb, read] : kVerbs) {
        if (w[0] == verb) {
            read(code, w, c);
            return c;
        }
    }
    std::string verbs;
    for (std::size_t i = 0; i < std::size(kVerbs); ++i)
        verbs += std::string(i == 0                       ? ""
                             : i + 1 == std::size(kVerbs) ? " or "
                                                          : ", ") +
                 std::string(kVerbs[i].first);
    throw Fault{"unknown command \"" + w[0] + "\" (" + verbs + ")"};
}

}  // namespace

// On failure, out holds the commands before the bad line, so a caller must check the result before
// running them. On success, error is left as it was.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    out.clear();
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not a command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size())
                                                             : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so that the reported number matches the one an
        // editor shows.
        ++number;
        // getline removes only the newline, so a file with Windows line endings leaves a carriage
        // return here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A "#" starts a comment, except inside an expect's JSON string value.
        std::string code = raw;
        // The quote state starts afresh on each line. In expect /a "#1" # note, the first # is
        // inside quotes and stays, and the line is cut at the second.
        bool inString = false;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code[i] == '"' && (i == 0 || code[i - 1] != '\\')) inString = !inString;
            if (code[i] == '#' && !inString) {
                code.resize(i);
                break;
            }
        }
        const auto words = Words(code);
        if (words.empty()) continue;
        try {
            ScriptCommand command = ParseLine(code, words);
            command.line = number;
            // Trimmed and without its comment, because code has already been cut at the #.
            command.text = Rest(code, 0);
            out.push_back(std::move(command));
        } catch (const Fault& fault) {
            error = {number, fault.what};
            return false;
        }
    }
    return true;
}

}  // namespace vellary::app
