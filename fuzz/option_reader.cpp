// The option reader on any command line: the input is split at NUL bytes into words and read
// by a table with every kind of option the game's modes take.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/OptionTable.h"

using namespace vellary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    cli::Args args;
    std::istringstream in(input);
    for (std::string word; std::getline(in, word, '\0');)
        args.push_back(word);
    bool flag = false;
    float spin = 0;
    double aim = 0;
    int steps = 0;
    std::int64_t rolls = 0;
    std::uint64_t seed = 0;
    std::string out, screen;
    cli::OptionTable table("vellary fuzz", "usage\n");
    table.Flag("--json", flag)
        .Number("--spin", spin, -10, 10)
        .Alias("--wind")
        .Number("--aim", aim, 0, 60)
        .Whole("--steps", steps, 2, 101)
        .Whole("--rolls", rolls, 1, 100000)
        .Whole("--seed", seed, 0, INT64_MAX)
        .Text("--out", out, "a file name")
        .Choice("--screen", screen, {"MainMenu", "SinglePlay", "AIPlay"}, "a screen name")
        .Custom("--skill",
                [](const std::string& v) {
                    return v == "uniform" ? std::string() : std::string("uniform");
                })
        .OneOf({"--json", "--out"});
    std::ostringstream sink;
    table.Parse(args, sink, sink);
    table.Given("--wind");
    return 0;
}
