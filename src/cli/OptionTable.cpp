#include "cli/OptionTable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "app/NumberText.h"

namespace vellary::cli {

using app::ParseNumber;
using app::ParseWhole;

namespace {

std::string Shown(double value) {
    char text[32];
    // %.10g drops trailing zeros, so 0.25 shows as 0.25 and 60 as 60.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string Shown(std::int64_t value) {
    // Whole ranges up to the limits of the type read as words, not as 19 digits.
    if (value == INT64_MAX) return "any size";
    return std::to_string(value);
}

std::string NumberRange(double least, double most) {
    return "a number from " + Shown(least) + " to " + Shown(most);
}

std::string WholeRange(std::int64_t least, std::int64_t most) {
    if (most == INT64_MAX) return "a whole number of " + Shown(least) + " or more";
    return "a whole number from " + Shown(least) + " to " + Shown(most);
}

// A whole number of 0 or more that fits 64 bits unsigned, as a seed takes it.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Reads a number with parse, checks it against [least, most] and stores it as value's type;
// otherwise returns expected.
template <typename Value, typename Parse, typename Bound>
std::function<std::string(const std::string&)> Reader(Value& value, Parse parse, Bound least,
                                                      Bound most, std::string expected) {
    // Only value is held by reference; the bounds and the message are copied, so the caller may
    // pass temporaries for them.
    return [&value, parse, least, most, expected](const std::string& text) {
        const auto number = parse(text);
        // The emptiness test comes first because an unread number must not be dereferenced. A
        // refused word leaves value as it was.
        if (!number || *number < least || *number > most) return expected;
        value = static_cast<Value>(*number);
        return std::string();
    };
}

}  // namespace

OptionTable::OptionTable(std::string command, std::string usage)
    : command_(std::move(command)), usage_(std::move(usage)) {}

OptionTable& OptionTable::Add(const std::string& name, bool takesValue,
                              std::function<std::string(const std::string&)> read) {
    Option option;
    option.names = {name};
    option.takesValue = takesValue;
    option.read = std::move(read);
    // The new option goes last and stays there until the next Add, which is how Alias, Then and
    // the default texts find it through options_.back().
    options_.push_back(std::move(option));
    return *this;
}

OptionTable& OptionTable::Flag(const std::string& name, bool& flag) {
    return Add(name, false, [&flag](const std::string&) {
        flag = true;
        return std::string();
    });
}

OptionTable& OptionTable::Number(const std::string& name, double& value, double least,
                                 double most) {
    Add(name, true, Reader(value, ParseNumber, least, most, NumberRange(least, most)));
    // Taken now, before anything is parsed, so a command must set its defaults before it adds the
    // option.
    options_.back().defaultText = Shown(value);
    return *this;
}

OptionTable& OptionTable::Number(const std::string& name, float& value, double least, double most) {
    Add(name, true, Reader(value, ParseNumber, least, most, NumberRange(least, most)));
    // The float as the decimal it was written as (0.3f shows as 0.3, not 0.300000012).
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    options_.back().defaultText = text;
    return *this;
}

OptionTable& OptionTable::Whole(const std::string& name, std::int64_t& value, std::int64_t least,
                                std::int64_t most) {
    Add(name, true, Reader(value, ParseWhole, least, most, WholeRange(least, most)));
    options_.back().defaultText = Shown(value);
    return *this;
}

OptionTable& OptionTable::Whole(const std::string& name, std::uint64_t& value, std::int64_t least,
                                std::int64_t most) {
    least = std::max<std::int64_t>(least, 0);
    // "N or more" is every number the value can hold.
    const std::uint64_t top = most == INT64_MAX
                                  ? UINT64_MAX
                                  : static_cast<std::uint64_t>(std::max<std::int64_t>(most, 0));
    Add(name, true,
        Reader(value, ParseUnsigned, static_cast<std::uint64_t>(least), top,
               WholeRange(least, most)));
    options_.back().defaultText = std::to_string(value);
    return *this;
}

OptionTable& OptionTable::Whole(const std::string& name, int& value, std::int64_t least,
                                std::int64_t most) {
    Add(name, true, Reader(value, ParseWhole, least, most, WholeRange(least, most)));
    options_.back().defaultText = std::to_string(value);
    return *this;
}

std::string OptionTable::Defaults() const {
    std::string text;
    for (const Option& option : options_)
        if (!option.defaultText.empty())
            text += option.names.front() + " " + option.defaultText + "\n";
    return text;
}

OptionTable& OptionTable::Text(const std::string& name, std::string& value,
                               const std::string& what) {
    return Add(name, true, [&value, what](const std::string& text) {
        // An empty word on the command line (as in --out "") is refused here, with what serving as
        // the expected text.
        if (text.empty()) return what;
        value = text;
        return std::string();
    });
}

OptionTable& OptionTable::Choice(const std::string& name, std::string& value,
                                 std::vector<std::string> choices, const std::string& what) {
    return Add(name, true, [&value, choices = std::move(choices), what](const std::string& text) {
        std::string names;
        for (const std::string& choice : choices) {
            if (choice == text) {
                value = text;
                return std::string();
            }
            // The list grows while searching and is used only when no choice matched. Choices a
            // and b give "a, b".
            names += (names.empty() ? "" : ", ") + choice;
        }
        return what + " (" + names + ")";
    });
}

OptionTable& OptionTable::OneOf(std::vector<std::string> names) {
    exclusive_.push_back(std::move(names));
    return *this;
}

OptionTable& OptionTable::OnlyWith(const std::string& name, std::vector<std::string> partners) {
    partners_.emplace_back(name, std::move(partners));
    return *this;
}

OptionTable& OptionTable::Custom(const std::string& name,
                                 std::function<std::string(const std::string&)> read) {
    return Add(name, true, std::move(read));
}

OptionTable& OptionTable::Alias(const std::string& name) {
    // Needs an option added before it. The alias goes after the first name, which remains the one
    // recorded in given_.
    options_.back().names.push_back(name);
    return *this;
}

OptionTable& OptionTable::Then(std::function<void()> action) {
    options_.back().then = std::move(action);
    return *this;
}

// The pointer is into options_, so it holds only until another option is added.
OptionTable::Option* OptionTable::Find(const std::string& name) {
    for (Option& option : options_)
        for (const std::string& n : option.names)
            if (n == name) return &option;
    return nullptr;
}

std::optional<int> OptionTable::Parse(const Args& args) {
    return Parse(args, std::cout, std::cerr);
}

std::optional<int> OptionTable::Parse(const Args& args, std::ostream& out, std::ostream& err) {
    given_.clear();
    const auto fault = [&](const std::string& message) {
        err << command_ << ": " << message << "\n" << usage_;
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            out << usage_;
            return 0;
        }
        if (word == "--defaults") {
            out << Defaults();
            return 0;
        }
        Option* option = Find(word);
        if (!option) return fault("unknown option \"" + word + "\"");
        // Which of two values was meant is not for the game to guess.
        if (Given(option->names.front())) return fault(word + " is given twice");
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return fault(word + " needs a value");
            value = args[++i];
        }
        const std::string expected = option->read(value);
        if (!expected.empty())
            return fault(word + " needs " + expected + ", not \"" + value + "\"");
        given_.insert(option->names.front());
        if (option->then) option->then();
    }
    for (const std::vector<std::string>& modes : exclusive_) {
        std::vector<std::string> given;
        for (const std::string& mode : modes)
            if (Given(mode)) given.push_back(mode);
        if (given.size() > 1) return fault(given[0] + " and " + given[1] + " cannot go together");
    }
    for (const auto& [name, partners] : partners_) {
        if (!Given(name)) continue;
        bool partnered = false;
        std::string names;
        for (const std::string& partner : partners) {
            partnered = partnered || Given(partner);
            names += (names.empty() ? "" : " or ") + partner;
        }
        if (!partnered) return fault(name + " goes with " + names);
    }
    return std::nullopt;
}

bool OptionTable::Given(const std::string& name) const {
    // Any name is first resolved to its option, then looked up by that option's first name. A name
    // the table does not know is simply not given.
    for (const Option& option : options_)
        for (const std::string& n : option.names)
            if (n == name) return given_.count(option.names.front()) != 0;
    return false;
}

}  // namespace vellary::cli
