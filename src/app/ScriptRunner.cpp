#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>

#include "app/Script.h"
#include "app/ScriptDump.h"
#include "app/Transcript.h"
#include "host/core/DiskFiles.h"
#include "host/headless/HeadlessBackend.h"

namespace vellary::app {

namespace {

using Kind = ScriptCommand::Kind;

// A command the running game refused (a hidden button, a screen that failed to load).
struct Refused {
    std::string what;
};
// Work that failed (a dump that could not be written): the run stops, exit 1.
struct Failed {
    std::string what;
};

class Runner {
  public:
    Runner(GameOptions options, std::ostream& out, ScriptReport report)
        : game_(backend_, std::move(options)), out_(out) {
        backend_.Sound().SetClipLookup([this](host::Element e) { return game_.ClipOf(e); });
        errors_ = game_.ErrorCount();
        if (report == ScriptReport::Transcript) {
            transcript_.emplace(out_);
            transcript_->Frame(game_, backend_);
        }
    }

    // The state at the end of the run, when no dump went to out.
    void Finish() {
        if (dumpedToOut_) return;
        if (transcript_)
            transcript_->Screen(game_, backend_, "end");
        else
            out_ << Dump().dump(2) << "\n";
    }

    GameLoop& GetGame() { return game_; }
    bool DumpedToOut() const { return dumpedToOut_; }
    nlohmann::json Dump() const { return DumpState(game_, backend_); }

    // Runs one command; an expect that fails returns its message.
    std::optional<std::string> Run(const ScriptCommand& c) {
        host::ScriptedInput& input = backend_.Script();
        switch (c.kind) {
            case Kind::Screen: {
                if (!game_.Screens().Has(c.word))
                    throw Refused{"screen needs a built screen, and \"" + c.word + "\" is not one"};
                game_.SystemServices().LoadScreen(c.word);
                Step();
                if (game_.ScreenName() != c.word)
                    throw Refused{"the screen " + c.word + " did not load"};
                break;
            }
            case Kind::Frames:
                for (std::int64_t i = 0; i < c.count; ++i)
                    Step();
                break;
            case Kind::Seconds: {
                // Whole frames until the time has passed (a part frame counts as one).
                double passed = 0;
                while (passed < c.x - 1e-9 && !game_.QuitRequested()) {
                    passed += input.DeltaTime();
                    Step();
                }
                break;
            }
            case Kind::Dt:
                input.SetDeltaTime(static_cast<float>(c.x));
                break;
            case Kind::Seed:
                input.SetSeed(static_cast<std::uint64_t>(c.count));
                break;
            case Kind::Down:
                input.Down(static_cast<float>(c.x), static_cast<float>(c.y));
                break;
            case Kind::Move:
                input.Move(static_cast<float>(c.x), static_cast<float>(c.y));
                break;
            case Kind::Up:
                input.Up();
                break;
            case Kind::Touch:
                Tap(static_cast<float>(c.x), static_cast<float>(c.y));
                break;
            case Kind::Press:
                Press(c.word);
                break;
            case Kind::BackDown:
                input.SetBackKey(true);
                break;
            case Kind::BackUp:
                input.SetBackKey(false);
                break;
            case Kind::Back:
                input.SetBackKey(true);
                Step();
                input.SetBackKey(false);
                break;
            case Kind::Keys:
                input.Type(c.word);
                Step();
                break;
            case Kind::Pad:
                input.Pad(static_cast<host::PadButton>(c.count));
                Step();
                break;
            case Kind::Dump: {
                const std::string text = Dump().dump(2) + "\n";
                if (c.word.empty()) {
                    if (transcript_)
                        transcript_->Screen(game_, backend_,
                                            "dump at line " + std::to_string(c.line));
                    else
                        out_ << text;
                    dumpedToOut_ = true;
                } else if (host::IsInsideFolder(c.word, game_.SystemServices().DataDirectory())) {
                    // A dump there could take a saved value's place.
                    throw Refused{"dump " + c.word +
                                  " is in the data folder; name a file outside it"};
                } else if (const std::string why = host::WriteOutputFile(c.word, text);
                           !why.empty()) {
                    throw Failed{"dump cannot write " + why};
                }
                break;
            }
            case Kind::Expect:
                return Expect(c);
        }
        return std::nullopt;
    }

  private:
    void Step() {
        // Once the game has quit no more frames run; the state stays as it was left.
        if (game_.QuitRequested()) return;
        backend_.BeginFrame();
        game_.Frame();
        if (transcript_) transcript_->Frame(game_, backend_);
        if (game_.ErrorCount() != errors_) {
            errors_ = game_.ErrorCount();
            throw Refused{game_.LastError()};
        }
    }

    void Tap(float x, float y) {
        // Press and release get a frame each, so the game sees the pointer down in one frame and
        // up in the next.
        backend_.Script().Down(x, y);
        Step();
        backend_.Script().Up();
        Step();
    }

    // The shown button among those with this tag, name or handler (a screen's panels often
    // share a handler, most of them hidden at any time).
    void Press(const std::string& key) {
        // The screen on top takes the touch: a pushed one's buttons, or the screen's own.
        const host::UiTree& ui = game_.PushedUi() ? *game_.PushedUi() : game_.Ui();
        const std::string screen = game_.PushedUi() ? game_.PushedName() : game_.ScreenName();
        std::vector<const host::UiElement*> found;
        for (const host::UiElement& el : ui.Elements()) {
            if (el.kind == host::UiKind::Button &&
                (el.tag == key || el.name == key || el.handler == key))
                found.push_back(&el);
        }
        if (found.empty())
            throw Refused{"press needs a button with the tag, name or handler \"" + key +
                          "\"; the screen " + screen + " has none"};
        for (const host::UiElement* el : found) {
            if (ui.IsShown(el->id)) {
                Tap((el->Left() + el->Right()) / 2, (el->Bottom() + el->Top()) / 2);
                return;
            }
        }
        std::string hidden;
        for (const host::UiElement* el : found) {
            const host::UiElement* parent = ui.Get(el->parent);
            hidden += "\n  \"" + (el->text.empty() ? el->handler : el->text) + "\" (" +
                      (el->name.empty() ? "handler " + el->handler : "name " + el->name) +
                      (parent ? ", on " + (parent->name.empty() ? parent->tag : parent->name)
                              : std::string()) +
                      ")";
        }
        throw Refused{"press needs a shown button, and every button \"" + key +
                      "\" is hidden:" + hidden};
    }

    std::optional<std::string> Expect(const ScriptCommand& c) {
        // The found pointer leads into this dump, which must therefore live until the message is
        // built. The path must already be a well-formed JSON pointer, as it is constructed outside
        // the try in Find.
        const nlohmann::json dump = Dump();
        const nlohmann::json* found = Find(dump, nlohmann::json::json_pointer(c.word));
        if (found && SameValue(*found, c.value)) return std::nullopt;
        return "expect failed: " + ShownText(c.text) + "\n  path:     " + ShownText(c.word) +
               "\n  expected: " + ShownValue(c.value).dump() +
               "\n  found:    " + (found ? ShownValue(*found).dump() : std::string("(nothing)"));
    }

    // The value at the path, or nothing when the dump has none there: a missing name, an index
    // past the end or too large for any array, "-", a step into a plain value.
    static const nlohmann::json* Find(const nlohmann::json& dump,
                                      const nlohmann::json::json_pointer& pointer) {
        try {
            // at() checks each step of the path and throws. The caught base class covers both a
            // missing entry and a malformed array index.
            return &dump.at(pointer);
        } catch (const nlohmann::json::exception&) {
            return nullptr;
        }
    }

    host::HeadlessBackend backend_;
    GameLoop game_;
    std::ostream& out_;
    std::optional<Transcript> transcript_;
    int errors_ = 0;
    bool dumpedToOut_ = false;
};

}  // namespace

int RunScript(const std::string& text, const std::string& fileName, GameOptions options,
              std::ostream& out, std::ostream& err, ScriptReport report) {
    std::vector<ScriptCommand> commands;
    ScriptError parseError;
    if (!ParseScript(text, commands, parseError)) {
        err << "script " << fileName << ":" << parseError.line << ": "
            << ShownText(parseError.message) << "\n";
        return kScriptBad;
    }
    return RunCommands(commands, fileName, std::move(options), out, err, report);
}

int RunCommands(const std::vector<ScriptCommand>& commands, const std::string& fileName,
                GameOptions options, std::ostream& out, std::ostream& err, ScriptReport report) {
    const std::string first = options.firstScreen;
    const bool withoutSaving = options.withoutSaving;
    Runner runner(std::move(options), out, report);
    // A checked run that cannot keep what it plays (another game holds the folder) fails,
    // unless it was told to play without saving.
    if (!withoutSaving && !runner.GetGame().DataFolderProblem().empty()) {
        err << "vellary: cannot use the data folder: " << runner.GetGame().DataFolderProblem()
            << "\n";
        return kScriptExpectFailed;
    }
    if (runner.GetGame().ScreenName() != first) {
        err << "script " << fileName << ": the first screen " << first
            << " did not load: " << runner.GetGame().LastError() << "\n";
        return kScriptBad;
    }
    int failures = 0;
    bool refused = false, failed = false;
    for (const auto& command : commands) {
        try {
            if (auto failed = runner.Run(command)) {
                err << "script " << fileName << ":" << command.line << ": " << *failed << "\n";
                ++failures;
            }
        } catch (const Refused& refusal) {
            err << "script " << fileName << ":" << command.line << ": " << ShownText(refusal.what)
                << "\n";
            refused = true;
            break;
        } catch (const Failed& failure) {
            err << "script " << fileName << ":" << command.line << ": " << ShownText(failure.what)
                << "\n";
            failed = true;
            break;
        }
    }
    runner.Finish();
    if (refused) return kScriptBad;
    if (const std::string& why = runner.GetGame().Context().saveFailure; !why.empty()) {
        err << "vellary: this game could not be saved: " << why << "\n";
        return kScriptExpectFailed;
    }
    return failures || failed ? kScriptExpectFailed : kScriptPassed;
}

}  // namespace vellary::app
