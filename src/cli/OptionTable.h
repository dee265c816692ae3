#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace vellary::cli {

// The options one command accepts, each with the value it takes and the range that value must
// lie in. Every command line of the game is read through one of these, so each mode refuses an
// unknown option, a missing value, a number with trailing text, NaN or infinity, and a number
// out of its range the same way:
//
//   OptionTable table("vellary sim", kUsage);
//   table.Whole("--steps", o.steps, 2, 101).Number("--aim", o.aimSeconds, 0, 60);
//   if (auto stop = table.Parse(args)) return *stop;
//
// Values are stored as they are read; an option given twice (by any of its names) is a fault.
class OptionTable {
  public:
    // command starts every message ("vellary sim"); usage is printed after each fault, and
    // alone for --help or -h.
    OptionTable(std::string command, std::string usage);

    // An option without a value; sets flag when given.
    OptionTable& Flag(const std::string& name, bool& flag);
    // A decimal number from least to most.
    OptionTable& Number(const std::string& name, float& value, double least, double most);
    OptionTable& Number(const std::string& name, double& value, double least, double most);
    // A whole number from least to most.
    OptionTable& Whole(const std::string& name, int& value, std::int64_t least, std::int64_t most);
    OptionTable& Whole(const std::string& name, std::int64_t& value, std::int64_t least,
                       std::int64_t most);
    OptionTable& Whole(const std::string& name, std::uint64_t& value, std::int64_t least,
                       std::int64_t most);
    // A word that is not empty; what names it in messages ("a folder", "a file name").
    OptionTable& Text(const std::string& name, std::string& value, const std::string& what);
    // One word of a list (the game's screens: ScreenRegistry::GameScreenNames()); any other is
    // a bad command line, as any other bad value is, and the message lists the choices.
    OptionTable& Choice(const std::string& name, std::string& value,
                        std::vector<std::string> choices, const std::string& what);
    // Any other value: read stores it and returns "", or returns what was expected ("a sigma
    // from 0 to 1 or uniform").
    OptionTable& Custom(const std::string& name,
                        std::function<std::string(const std::string&)> read);
    // A second name for the option added last ("--wind" for "--spin").
    OptionTable& Alias(const std::string& name);
    // Runs after the option added last has been read.
    OptionTable& Then(std::function<void()> action);
    // Modes that exclude each other: at most one of these options may be given.
    OptionTable& OneOf(std::vector<std::string> names);
    // The option means something only beside one of these: given without them it is refused.
    OptionTable& OnlyWith(const std::string& name, std::vector<std::string> partners);

    // Reads every word. Nothing when the command should run on; otherwise its exit code: 0
    // after --help or -h (the usage on out) or --defaults (each number's default, below), 2
    // after a fault (the message, then the usage, on err). A word where a value belongs that
    // starts with "--" counts as a missing value.
    std::optional<int> Parse(const Args& args);
    std::optional<int> Parse(const Args& args, std::ostream& out, std::ostream& err);
    // The option (by any of its names) was on the command line of the last Parse.
    bool Given(const std::string& name) const;
    // "NAME VALUE" a line for every number option, VALUE as the value it held when the option
    // was added: the default the command runs with (the README's table is checked against it).
    std::string Defaults() const;

  private:
    struct Option {
        std::vector<std::string> names;
        bool takesValue = false;
        // Stores the value; "" when it was good, else what was expected.
        std::function<std::string(const std::string&)> read;
        std::function<void()> then;
        std::string defaultText;  // numbers: the value before any was read
    };
    OptionTable& Add(const std::string& name, bool takesValue,
                     std::function<std::string(const std::string&)> read);
    Option* Find(const std::string& name);

    std::string command_;
    std::string usage_;
    std::vector<Option> options_;
    std::set<std::string> given_;  // first names of the options given
    std::vector<std::vector<std::string>> exclusive_;
    std::vector<std::pair<std::string, std::vector<std::string>>> partners_;
};

}  // namespace vellary::cli
