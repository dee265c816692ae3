// The headless script: its parser (every bad line named with what was expected), each command's
// effect on a running game, expect failures, refused commands and the program's exit codes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProbeScreen.h"
#include "RunCommand.h"
#include "TempDir.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "host/headless/ScriptedInput.h"

namespace vellary::app {
namespace {

TEST(ScriptParse, BadLinesNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    } cases[] = {
        {"jump 3", 1, "unknown command \"jump\""},
        {"# fine\n\nframes", 3, "expected \"frames N\""},
        {"frames 2.5", 1, "whole number of frames"},
        {"frames -1", 1, "whole number of frames"},
        {"frames 3 4", 1, "expected \"frames N\""},
        {"seconds soon", 1, "number of seconds from 0 to 3600, not \"soon\""},
        {"dt 0", 1, "frame time from 0.0001 to 1 second, not \"0\""},
        {"seed x", 1, "seed needs a whole number"},
        {"down 10", 1, "expected \"down X Y\""},
        {"move 10 y", 1, "Y as a number"},
        {"touch 1e999 5", 1, "X as a number"},
        {"up now", 1, "expected \"up\""},
        {"press", 1, "expected \"press NAME\""},
        {"back twice", 1, "\"back down\" or \"back up\""},
        {"dump a b", 1, "expected \"dump [FILE]\""},
        {"expect /screen", 1, "expected \"expect PATH VALUE\""},
        {"expect screen MainMenu", 1, "JSON Pointer"},
        {"expect /screen two words", 1, "JSON or one bare word"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a line or message left by the case before cannot satisfy the
        // checks.
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.script, commands, error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.script << " gave: " << error.message;
    }
}

// Besides plain commands this covers the awkward endings and values: a comment after a command, a
// CRLF line end whose \r must not become part of "down", and a # inside quotes, which belongs to
// the value.
TEST(ScriptParse, CommandsCommentsAndValues) {
    const char* script =
        "screen Probe   # comment after a command\n"
        "frames 3\n"
        "seconds 0.5\n"
        "back down\r\n"
        "expect /named/Counter/text \"4 # not a comment\"\n"
        "expect /frame 12\n"
        "expect /screen MainMenu\n"
        "expect /elements/0/color [1, 0, 0, 1]\n";
    std::vector<ScriptCommand> c;
    ScriptError error;
    ASSERT_TRUE(ParseScript(script, c, error)) << error.message;
    // Has to stop the test on a mismatch, because the checks below index up to c[7].
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Screen);
    EXPECT_EQ(c[0].word, "Probe");
    // Which field holds the argument depends on the command: word for a screen name, count for
    // frames, x for seconds and value for what an expect compares with.
    EXPECT_EQ(c[1].count, 3);
    EXPECT_DOUBLE_EQ(c[2].x, 0.5);
    EXPECT_EQ(c[3].kind, ScriptCommand::Kind::BackDown);
    EXPECT_EQ(c[4].value, "4 # not a comment");
    EXPECT_EQ(c[5].value, 12);
    EXPECT_EQ(c[6].value, "MainMenu") << "a bare word is a string";
    EXPECT_EQ(c[7].value, nlohmann::json({1, 0, 0, 1}));
    EXPECT_EQ(c[7].line, 8);
}

struct RunResult {
    int code = 0;
    std::string out, err;
};

// Runs a script in process on the probe screens. The data directory is new for each call, so no
// file from an earlier run is seen, and it lives until the results are copied out. The name
// "probe.vscript" is what the error texts carry in front of the line number.
RunResult RunText(const std::string& text, const std::string& first = "Probe") {
    std::ostringstream out, err;
    RunResult run;
    testsupport::TempDir dir("script");
    run.code = RunScript(text, "probe.vscript", testing::ProbeOptions(dir.Path(), first), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The frame numbers follow from what each command spends. Three frames, then 0.12 s at 0.05 s a
// frame, rounded up to three more, give frame 6; the time is 3/60 + 3 * 0.05 = 0.2. A press takes
// two frames and sounds on the second, hence frame 8. The touch takes two more and the slide
// three, so the counter ends at 6 + 2 + 2 + 3 = 13.
TEST(ScriptRun, EachCommandMovesTheGameAsWritten) {
    // `next` is static and outlives every screen, so it is set here instead of being inherited
    // from whichever test ran before.
    testing::ProbeScreen::next = "Other";
    const RunResult run = RunText(
        "frames 3\n"
        "expect /frame 3\n"
        "expect /named/Counter/text \"3\"\n"
        "dt 0.05\n"
        "seconds 0.12\n"  // three frames of 0.05 s
        "expect /frame 6\n"
        "expect /time 0.2\n"
        "press HitBtnClk\n"
        "expect /sounds/0 {\"frame\": 8, \"action\": \"play\", \"clip\": \"BallReady\"}\n"
        "touch 360 640\n"  // the Hit button by position: the second hit opens the drawer
        "expect /named/Drawer/active true\n"
        "expect /named/NextBtnClk/shown true\n"
        "down 360 640\n"
        "frames 1\n"
        "move 360 900\n"  // slides off the button: no hit
        "frames 1\n"
        "up\n"
        "frames 1\n"
        "expect /named/Counter/text \"13\"\n"
        "back\n"
        "expect /screen Other\n"
        "screen Probe\n"
        "expect /screen Probe\n"
        "expect /named/Counter/text \"0\"\n"  // loaded at the frame's end; no frame of it yet
        "press NextBtnClk\n",                 // hidden again on the fresh Probe
        "Probe");
    EXPECT_EQ(run.code, kScriptBad) << run.err;
    EXPECT_NE(run.err.find("probe.vscript:25: press needs a shown button"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("expect failed"), std::string::npos) << run.err;
}

// The second and third lines fail for different reasons: one finds another value, the other finds
// nothing at its path, since the new data directory has no AvScore.txt. The fourth line passes and
// must leave no trace in the error text.
TEST(ScriptRun, FailedExpectShowsPathExpectedAndFoundAndRunsOn) {
    const RunResult run = RunText(
        "frames 2\n"
        "expect /screen Other\n"
        "expect /files/AvScore.txt \"180\"\n"
        "expect /frame 2\n");
    EXPECT_EQ(run.code, kScriptExpectFailed);
    EXPECT_NE(run.err.find("probe.vscript:2: expect failed: expect /screen Other"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("expected: \"Other\""), std::string::npos);
    EXPECT_NE(run.err.find("found:    \"Probe\""), std::string::npos);
    EXPECT_NE(run.err.find("probe.vscript:3:"), std::string::npos) << "every failure is told";
    EXPECT_NE(run.err.find("found:    (nothing)"), std::string::npos);
    EXPECT_EQ(run.err.find("probe.vscript:4"), std::string::npos);
    EXPECT_NE(run.out.find("\"screen\": \"Probe\""), std::string::npos) << "final dump printed";
}

// Of several buttons with one handler, press takes the one that shows; when none shows, it
// names every one of them.
TEST(ScriptRun, PressTakesTheShownButtonOfSeveral) {
    // Starts on Other, where the first of the two Next buttons is hidden. Arriving on Probe shows
    // that the press skipped it and ran the handler through the visible one.
    const RunResult shown = RunText("frames 1\npress NextBtnClk\nexpect /screen Probe\n", "Other");
    EXPECT_EQ(shown.code, kScriptPassed) << shown.err;
    const RunResult hidden = RunText("frames 1\npress HitBtnClk\n", "Other");
    EXPECT_EQ(hidden.code, kScriptBad);
    EXPECT_NE(hidden.err.find("probe.vscript:2: press needs a shown button, and every button "
                              "\"HitBtnClk\" is hidden:\n  \"Hit\" (name CoveredHit, on Covered)"),
              std::string::npos)
        << hidden.err;
}

// An expect of bytes that are not UTF-8 is compared like any other and shown escaped, with its
// line; the script runs on and the state is still printed.
TEST(ScriptRun, AnExpectOfAnyBytesIsShownEscaped) {
    // 0x93 is a UTF-8 continuation byte with no lead byte before it, so it can never be valid text
    // on its own.
    const RunResult run = RunText("frames 1\nexpect /screen \x93\nexpect /frame 1\n");
    EXPECT_EQ(run.code, kScriptExpectFailed) << run.err;
    EXPECT_NE(run.err.find("probe.vscript:2: expect failed: expect /screen \\x93"),
              std::string::npos)
        << run.err;
    // Two backslashes are expected here but one in the command line above: the value is shown as a
    // quoted JSON string, where a backslash is itself escaped.
    EXPECT_NE(run.err.find("expected: \"\\\\x93\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("probe.vscript:3"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"screen\": \"Probe\""), std::string::npos) << "final dump printed";
}

// Three ways to be refused: no button has the handler, the screen is not among the three that
// ProbeOptions registers, and Broken is registered but its scene binds a handler its controller
// lacks. Unlike a failed expect, each one ends with kScriptBad.
TEST(ScriptRun, RefusedCommandsStopWithTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\npress Nothing\nframes 1", "probe.vscript:2: press needs a button"},
        {"screen ScoreCal", "probe.vscript:1: screen needs a built screen"},
        {"screen Broken", "probe.vscript:1: scene Broken"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunText(c.script);
        EXPECT_EQ(run.code, kScriptBad) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(ScriptRun, DumpToAFileHoldsTheDataFiles) {
    const testsupport::TempDir root("dumpfile");
    const std::string& dir = root.Path();
    const std::string file = dir + "/state.json";
    std::ostringstream out, err;
    GameOptions options = testing::ProbeOptions(dir + "/data");
    // The directory must exist before the next line, as an ofstream does not create folders. That
    // stream is a temporary, closed at the end of its statement, so "123" is on disk before the
    // script starts.
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/AvScore.txt") << "123";
    const int code = RunScript("frames 1\ndump " + file + "\nexpect /files/AvScore.txt \"123\"\n",
                               "f.vscript", std::move(options), out, err);
    EXPECT_EQ(code, kScriptPassed) << err.str();
    std::ifstream in(file);
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["files"]["AvScore.txt"], "123");
    EXPECT_EQ(dump["statics"]["InitialCheck"], 0);
    EXPECT_TRUE(dump["urls"].is_array());
    EXPECT_TRUE(dump["ads"].is_array());
    EXPECT_TRUE(dump["bridge"].is_array());
}

TEST(ScriptRun, ATranscriptTellsWhatHappensAsItHappensAndTheScreenAtADump) {
    const testsupport::TempDir root("transcript");
    std::filesystem::create_directories(root.Path() + "/data");
    std::ofstream(root.Path() + "/data/AvScore.txt") << "123";
    testing::ProbeScreen::next = "Other";
    std::ostringstream out, err;
    const int code = RunScript(
        "frames 2\npress HitBtnClk\nframes 3\npress HitBtnClk\npress NextBtnClk\ndump\nframes 1\n",
        "t.vscript", testing::ProbeOptions(root.Path() + "/data"), out, err,
        ScriptReport::Transcript);
    ASSERT_EQ(code, kScriptPassed) << err.str();
    // Each line counts the frames since the one before; the screen is written at the dump alone.
    const std::string expected =
        "+0 screen Probe\n"
        "+0 files | AvScore.txt=123\n"
        "+4 sound play BallReady\n"  // the press ends in its second frame
        "+5 sound play BallReady\n"
        "+2 screen Other\n"
        "== dump at line 6: screen Other, frame 11,";
    EXPECT_EQ(out.str().substr(0, expected.size()), expected) << out.str();
    EXPECT_NE(out.str().find("\nfile AvScore.txt=123\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("== end"), std::string::npos) << out.str();
}

// Two sources with one seed must agree draw by draw, so the floats are compared exactly and not
// within a tolerance. The pinned value at the end catches a change to the generator itself, which
// two equally changed sources would not reveal.
TEST(ScriptedInputRandom, SeededSourceRepeatsAndStaysInBounds) {
    host::ScriptedInput a, b;
    a.SetSeed(42);
    b.SetSeed(42);
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Random(-2, 3);
        EXPECT_EQ(x, b.Random(-2, 3));
        EXPECT_GE(x, -2);
        EXPECT_LE(x, 3);
    }
    // The generator is the game's own, so these stay the same on every machine and library.
    host::ScriptedInput c;
    c.SetSeed(7);
    const float first = c.Random(0, 1);
    host::ScriptedInput d;
    d.SetSeed(8);
    EXPECT_NE(first, d.Random(0, 1));
    EXPECT_FLOAT_EQ(first, 0.072397232f);
}

// Runs the real program as a separate process on its own screens, so the codes are written as the
// plain numbers a shell sees: 0 for passed, 1 for a failed expect, 2 for a bad script.
TEST(HeadlessProgram, ExitCodesAndMessages) {
    const testsupport::TempDir root("program");
    const std::string& dir = root.Path();
    struct Case {
        const char* script;
        int code;
        const char* message;
    } cases[] = {{"frames 2\nexpect /screen MainMenu\n", 0, ""},
                 {"frames 1\nexpect /frame 5\n", 1, "bad.vscript:2: expect failed"},
                 {"frames 1\nbogus\n", 2, "bad.vscript:2: unknown command \"bogus\""}};
    for (const auto& c : cases) {
        const std::string script = dir + "/bad.vscript";
        // Opening the stream truncates the file, so each case replaces the script of the one
        // before under the same name.
        std::ofstream(script) << c.script;
        const auto run =
            testsupport::RunCommand(std::string(VELLARY_BINARY) + " --headless --script " + script +
                                    " --data-dir " + dir + "/data");
        EXPECT_EQ(run.code, c.code) << c.script << run.err;
        // For the passing case the message is empty, and find of an empty string succeeds at
        // position 0, so there only the exit code is checked.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Faults in the arguments give code 2, the same as a bad script. The last case is no fault:
// without a script the program runs the given number of frames, returns 0 and still says so on the
// error stream.
TEST(HeadlessProgram, CommandLineFaultsAndTheRunWithoutAScript) {
    const testsupport::TempDir root("cli");
    const std::string& dir = root.Path();
    struct Case {
        std::string args;
        int code;
        const char* message;
    } cases[] = {
        {"--headless --script", 2, "--script needs a value"},
        {"--headless --bogus 1", 2, "unknown option \"--bogus\""},
        {"--headless --script " + dir + "/none.vscript", 2, "cannot read the script"},
        {"--headless --frames 3 --screen Nowhere", 2, "--screen needs a screen name"},
        {"--headless --frames 3", 0, "no window here; running MainMenu headless for 3 frames"},
    };
    for (const auto& c : cases) {
        // The data directory is appended to every case, so in the first one "--script" is followed
        // by "--data-dir". The expected "needs a value" means that an option name is not accepted
        // as the script's path.
        const auto run = testsupport::RunCommand(std::string(VELLARY_BINARY) + " " + c.args +
                                                 " --data-dir " + dir + "/data");
        EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
}

}  // namespace
}  // namespace vellary::app
