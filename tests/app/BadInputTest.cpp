// Bad input as a new user types it: every command line, script line and stray file ends in a
// clear message and the documented exit code (0 ok, 1 a failed expect or a failed run, 2 a bad
// command line or script line), never in a hang, a crash or a run on a value nobody meant.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProbeScreen.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "app/NumberText.h"
#include "app/ScriptRunner.h"

namespace vellary::app {
namespace {

namespace fs = std::filesystem;

TEST(NumberText, OnlyAWholeWordOfAFiniteNumberIsANumber) {
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<std::int64_t> whole;
    } cases[] = {
        {"3", 3, 3},
        {"-7", -7, -7},
        {"0.25", 0.25, std::nullopt},
        {"1e-3", 1e-3, std::nullopt},
        {"1e-300", 1e-300, std::nullopt},
        {"10abc", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"infinity", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"99999999999999999999", 1e20, std::nullopt},  // beyond 64 bits: not a whole number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(ParseWhole(c.text), c.whole) << '"' << c.text << '"';
    }
}

// The program from a shell, its saved state kept away from the player's, a hang cut at 60 s.
testsupport::CommandResult Vellary(const std::string& arguments, const std::string& home) {
    return testsupport::RunCommand("HOME=" + home + " XDG_DATA_HOME=" + home +
                                   " timeout 60 " VELLARY_BINARY " " + arguments);
}

TEST(BadInput, CommandLinesAreRefusedWithTheRangeAndTheUsage) {
    const testsupport::TempDir home("home");
    std::ofstream(home / "refused.vscript") << "frames 1\n";
    struct Case {
        std::string args;
        int code;
        const char* message;   // on stderr ("" for none expected)
        const char* out = "";  // on stdout
        bool usage = true;     // a refused command line (code 2) prints the usage after it
    } cases[] = {
        // Unknown options and missing or empty values, in every mode.
        {"--bogus", 2, "vellary: unknown option \"--bogus\""},
        {"--headless --bogus 1", 2, "vellary: unknown option \"--bogus\""},
        {"sim --bogus", 2, "vellary sim: unknown option \"--bogus\""},
        {"--headless --script", 2, "--script needs a value"},
        {"--headless --script --frames 3", 2, "--script needs a value"},
        {"--data-dir ''", 2, "--data-dir needs a folder, not \"\""},
        {"--headless --data-dir ''", 2, "--data-dir needs a folder, not \"\""},
        {"--headless --screen ''", 2, "--screen needs a screen name (MainMenu, SinglePlay"},
        {"--headless --script " + home.Path(), 2, ": a folder, not a regular file", "", false},
        // An unknown screen is a bad command line in every mode.
        {"--screen Nope", 2, "--screen needs a screen name (MainMenu, SinglePlay, AIPlay"},
        {"--headless --screen Nope", 2, "not \"Nope\""},
        // Modes that exclude each other, and a mode's options without it.
        {"sim --grid --out g.csv --computer 1 --games 1", 2,
         "--grid and --computer cannot go together"},
        {"sim --skill 0.1 --computer 1 --games 1", 2, "--skill and --computer cannot go together"},
        {"sim --bench 1 --skill 0.1", 2, "--bench and --skill cannot go together"},
        {"sim --spin 0.5 --wind 0.5", 2, "unknown option \"--wind\""},
        {"sim --rolls 5", 2, "--rolls goes with --skill"},
        {"sim --out g.csv", 2, "--out goes with --grid"},
        // A data folder that cannot keep the saved state fails a headless run.
        {"--headless --frames 1 --data-dir " + (home / "refused.vscript"), 1,
         "is a file, not a folder", "", false},
        {"--headless --frames 1 --data-dir /tmp/" + std::string(5000, 'd'), 1, "File name too long",
         "", false},
        // Numbers: the whole word, finite, in the option's range.
        {"--headless --frames 10abc", 2, "--frames needs a whole number from 0 to 1000000, not"},
        {"--headless --frames nan", 2, "--frames needs a whole number from 0 to 1000000"},
        {"--headless --frames 1e12", 2, "--frames needs a whole number from 0 to 1000000"},
        {"--headless --frames 1000001", 2, "--frames needs a whole number from 0 to 1000000"},
        {"sim --steps 10abc", 2, "--steps needs a whole number from 2 to 101, not \"10abc\""},
        {"sim --grid --steps 1 --out x.csv", 2, "--steps needs a whole number from 2 to 101"},
        {"sim --bench 1e12", 2, "--bench needs a whole number from 1 to 100000"},
        {"sim --substeps 0", 2, "--substeps needs a whole number from 1 to 64"},
        {"sim --iterations -3", 2, "--iterations needs a whole number from 1 to 1000"},
        {"sim --solver-residual -1", 2, "--solver-residual needs a number from 0 to 100"},
        {"sim --segments 2", 2, "--segments needs a whole number from 3 to 64"},
        {"sim --aim nan", 2, "--aim needs a number from 0 to 60, not \"nan\""},
        {"sim --sleep-time -1", 2, "--sleep-time needs a number from 0 to 10, not \"-1\""},
        {"sim --sleep-speed -0.1", 2, "--sleep-speed needs a number from 0 to 10"},
        {"sim --ring-tolerance 2", 2, "--ring-tolerance needs a number from 0 to 1"},
        {"sim --spin inf", 2, "--spin needs a number from -10 to 10, not \"inf\""},
        {"sim --direction 1e999", 2, "--direction needs a number from -10 to 10"},
        {"sim --power nan", 2, "--power needs a number from -10 to 10"},
        {"sim --grid", 2, "--grid needs --out FILE.csv"},
        {"sim --grid --out " + (home / "grid") + " --png " + (home / "./grid"), 2,
         "--out and --png name the same file"},
        {"sim --skill 2", 2, "--skill needs a sigma from 0 to 1 or uniform, not \"2\""},
        {"sim --skill nan", 2, "--skill needs a sigma from 0 to 1 or uniform"},
        {"sim --skill 0.1 --rolls 0", 2, "--rolls needs a whole number from 1 to 100000"},
        {"sim --skill 0.1 --seed -1", 2, "--seed needs a whole number of 0 or more"},
        {"sim --skill 0.1 --threads 1e3", 2, "--threads needs a whole number from 1 to 1024"},
        {"sim --skill 0.1 --aim-throws 10abc", 2, "--aim-throws needs a whole number from 1 to"},
        {"sim --computer 0 --games 1", 2, "--computer needs a level from 1 to 5 or all"},
        {"sim --computer 2 --games 1e3", 2, "--games needs a whole number from 1 to 100000"},
        {"sim --computer 2", 2, "--computer needs --games N"},
        {"sim --skill 0.1 --seed 18446744073709551616", 2,
         "--seed needs a whole number of 0 or more"},
        // An option given twice: which value was meant is not guessed, by either of its names.
        {"--headless --frames 1 --frames 2", 2, "--frames is given twice"},
        {"sim --spin 0.5 --spin 0.6", 2, "--spin is given twice"},
        {"--headless --no-save --no-save", 2, "--no-save is given twice"},
        // What is right still runs.
        {"sim --skill uniform --rolls 1 --seed 9223372036854775808 --json", 0, "",
         "\"seed\":9223372036854775808"},
        {"sim --help", 0, "", "vellary sim --grid"},
        {"sim --spin 0.5 --direction 0.5 --power 0.7 --sleep-time 0 --json", 0, "",
         "\"pins_down\":"},
        {"--headless --frames 0 --data-dir " + (home / "played"), 0,
         "running MainMenu headless for 0 frames", "\"frame\": 0"},
#ifdef VELLARY_HAS_WINDOW
        {"view --bogus", 2, "vellary view: unknown option \"--bogus\""},
        {"view --spin nan", 2, "--spin needs a number from -10 to 10"},
        {"view --at 9", 2, "--at needs a number from 0 to 8"},
        {"view --data-dir ''", 2, "--data-dir needs a folder"},
        {"--screenshot", 2, "--screenshot needs a value"},
        {"--screenshot x.png --frames 0", 2, "--frames needs a whole number from 1 to 1000000"},
        {"--bench-frames 1e12", 2, "--bench-frames needs a whole number from 1 to 1000000"},
        {"--bench-frames nan", 2, "--bench-frames needs a whole number from 1 to 1000000"},
        {"--bench-frames 10 --smoothing 4x", 2, "--smoothing needs fxaa, msaa or none"},
        {"view --bench-frames 0", 2, "--bench-frames needs a whole number from 1 to 1000000"},
        {"--screen", 2, "--screen needs a value"},
        {"--screenshot x.png --screen Nope", 2, "not \"Nope\""},
#else
        {"view", 1, "this build has no window"},
        {"--bench-frames 10", 1, "this build has no window"},
#endif
    };
    for (const auto& c : cases) {
        const auto run = Vellary(c.args, home.Path());
        EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args << ": " << run.out;
        if (c.code == 2 && c.usage) {
            EXPECT_NE(run.err.find("usage:"), std::string::npos) << c.args;
        }
    }
    EXPECT_FALSE(fs::exists(home / "vellary")) << "no refused command made the saved state";
}

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(BadInput, ScriptsStopOrFailAtTheLineThatIsWrong) {
    const testsupport::TempDir dir("scripts");
    struct Case {
        std::string script;
        int code;
        std::string message;
    } cases[] = {
        // A frame time the game's float would hold as 0 would never let a second pass.
        {"dt 1e-300\nseconds 1\n", 2, ":1: dt needs a frame time from 0.0001 to 1 second"},
        {"dt 0.00001\nseconds 1\n", 2, ":1: dt needs a frame time from 0.0001 to 1 second"},
        {"dt 1\nseconds 3\nexpect /frame 3\n", 0, ""},
        {"frames 1e12\n", 2, ":1: frames needs a whole number of frames from 0 to 1000000"},
        {"seconds 1e9\n", 2, ":1: seconds needs a number of seconds from 0 to 3600"},
        {"seconds nan\n", 2, ":1: seconds needs a number of seconds from 0 to 3600"},
        {"touch 1e300 5\n", 2, ":1: touch needs X as a number of canvas pixels"},
        // A path the dump does not have is a failed expect of its line; the run goes on.
        {"frames 1\nexpect /elements/99999999999999999999999/name 1\nexpect /frame 1\n", 1,
         ":2: expect failed"},
        {"frames 1\nexpect /elements/01/name 1\n", 1, "found:    (nothing)"},
        {"frames 1\nexpect /screen/name 1\n", 1, "found:    (nothing)"},
        {"frames 1\nexpect /elements/-/name 1\n", 1, "found:    (nothing)"},
        // Values nested past the limit are a bad line, read without recursing into them.
        {"frames 1\nexpect /screen " + Nested(50000) + "\n", 2,
         ":2: expect needs a VALUE nested at most 64 levels deep"},
        {"expect /screen " + Nested(64) + "\n", 1, ":1: expect failed"},
        // A byte-order mark an editor put first is not part of the first command.
        {"\xEF\xBB\xBF"
         "frames 2\nexpect /frame 2\n",
         0, ""},
    };
    for (const auto& c : cases) {
        const std::string script = dir / "bad.vscript";
        std::ofstream(script, std::ios::binary) << c.script;
        const auto run =
            Vellary("--headless --script " + script + " --data-dir " + (dir / "data"), dir.Path());
        const std::string shown = c.script.substr(0, 60);
        EXPECT_EQ(run.code, c.code) << shown << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << run.err;
    }
}

// Whatever lies in the data folder, the dump is valid JSON and shows every byte.
TEST(BadInput, StrayFilesInTheDataFolderStillDump) {
    const testsupport::TempDir root("strays");
    const std::string data = root / "data";
    fs::create_directories(data);
    std::ofstream(data + "/AvScore.txt", std::ios::binary) << "1\xFF"
                                                              "2\\\xC3\xA9";
    std::ofstream(data + "/Big.txt", std::ios::binary) << std::string(5000, '7');
    std::ofstream(data + "/Edge.txt", std::ios::binary) << std::string(4096, '7');
    std::ofstream(data + "/\xFE.txt", std::ios::binary) << "0";
    // A write killed before its rename left its temporary file; every temporary name of the
    // folder is one (the history's too), and goes.
    std::ofstream(data + "/GameRound.txt.tmp", std::ios::binary) << "13";
    std::ofstream(data + "/History.jsonl.tmp", std::ios::binary) << "{";

    std::ostringstream out, err;
    const int code = RunScript("frames 1\nexpect /files/Big.txt {\"size\": 5000}\n", "s.vscript",
                               testing::ProbeOptions(data), out, err);
    EXPECT_EQ(code, kScriptPassed) << err.str();
    const auto dump = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << out.str().substr(0, 200);
    const auto& files = dump["files"];
    EXPECT_EQ(files["AvScore.txt"], "1\\xFF2\\\\\xC3\xA9") << "bad bytes and backslashes escaped";
    EXPECT_EQ(files["Big.txt"], nlohmann::json({{"size", 5000}}));
    EXPECT_EQ(files["Edge.txt"], std::string(4096, '7')) << "4 KB is still a value";
    EXPECT_EQ(files["\\xFE.txt"], "0");
    EXPECT_FALSE(files.contains("GameRound.txt.tmp"));
    EXPECT_FALSE(fs::exists(data + "/GameRound.txt.tmp")) << "removed when the folder opened";
    EXPECT_FALSE(fs::exists(data + "/History.jsonl.tmp"));
}

}  // namespace
}  // namespace vellary::app
