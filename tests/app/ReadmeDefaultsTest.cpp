// The README's table of numbers and ranges gives each option's default in brackets; the
// defaults are the program's own, as `--defaults` prints them from the option table.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "RunCommand.h"

namespace vellary::app {
namespace {

// "NAME VALUE" lines, as --defaults prints them.
std::map<std::string, double> ProgramDefaults(const std::string& mode) {
    const auto run =
        testsupport::RunCommand(std::string(VELLARY_BINARY) + " " + mode + " --defaults");
    EXPECT_EQ(run.code, 0) << run.err;
    std::map<std::string, double> defaults;
    std::istringstream in(run.out);
    std::string name;
    double value = 0;
    while (in >> name >> value)
        defaults[name] = value;
    return defaults;
}

TEST(ReadmeDefaults, TheOptionTableOfTheReadmeHasTheProgramsDefaults) {
    std::ifstream readme(VELLARY_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    const std::map<std::string, std::map<std::string, double>> program = {
        {"sim", ProgramDefaults("sim")}, {"--headless", ProgramDefaults("--headless")}};
    // | `sim --steps N` | 2 – 101 (21) |   | `sim --bench N`, `--rolls N` | 1 – 100,000 (`--rolls`
    // 200) |
    const std::regex row(R"(^\| `(sim|--headless)\b([^|]*)\| [^|]*\(([^()]*)\) *\|$)");
    const std::regex option(R"(--[a-z-]+)");
    const std::regex own(R"(^`(--[a-z-]+)` ([0-9.]+)$)");
    int checked = 0;
    for (std::string line; std::getline(readme, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        const std::map<std::string, double>& defaults = program.at(m[1]);
        const std::string names = m[1].str() + m[2].str(), given = m[3];
        std::smatch ownMatch;
        if (std::regex_match(given, ownMatch, own)) {
            ASSERT_TRUE(defaults.count(ownMatch[1])) << line;
            EXPECT_DOUBLE_EQ(defaults.at(ownMatch[1]), std::stod(ownMatch[2])) << line;
            ++checked;
            continue;
        }
        if (given.find_first_not_of("0123456789.") != std::string::npos) continue;  // "one a core"
        for (auto it = std::sregex_iterator(names.begin(), names.end(), option);
             it != std::sregex_iterator(); ++it) {
            const std::string name = it->str();
            if (!defaults.count(name)) continue;  // a mode word (--headless), not a number
            EXPECT_DOUBLE_EQ(defaults.at(name), std::stod(given)) << line << ": " << name;
            ++checked;
        }
    }
    EXPECT_GE(checked, 12) << "the README's table was not found";
}

}  // namespace
}  // namespace vellary::app
