// The soak: seeded whole games on the play screens, one data folder for all of them, the way a
// player who taps anywhere at any time would play them: random touches at random moments (most
// on the lane, so the throws go on), the back key now and then, leaving a game and continuing
// it, and storms of touches on every screen. Every fourth game is played with one of the records
// its finish writes made unreadable: that record must keep its bytes and the game must not be
// counted (it is put back after). After every game the folder is checked (SavedCheck.h) against
// the soak's own tally of finished single-player games.
//
//   vellary_soak GAMES [--seed S] [--data-dir DIR]  GAMES whole games; exit 1 on any fault
//   vellary_soak --play DIR [--seed S]               plays on until killed (the kill harness)
//   vellary_soak --repair DIR --seed S --note FILE   damages a record, repairs it on My Records
//                                                    and kills itself at a write of the repair
//   vellary_soak --again DIR --seed S --note FILE    plays a versus-computer match to its result,
//                                                    presses Play again and kills itself at a
//                                                    write there
//   vellary_soak --check DIR [--note FILE]           opens the folder as a start does (a save
//                                                    a kill interrupted is finished), checks it
//                                                    (with what the aimed kill's note expects)
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SavedCheck.h"
#include "app/GameLoop.h"
#include "host/core/DiskFiles.h"
#include "host/headless/HeadlessBackend.h"
#include "host/headless/Pcg32.h"
#include "host/ui/UiTree.h"
#include "modes/MatchScreen.h"
#include "modes/SinglePlay.h"
#include "rules/MatchSaves.h"
#include "rules/RecordsRepair.h"
#include "rules/SavedState.h"

using namespace vellary;

namespace {

const char* const kScreens[] = {"SinglePlay", "AIPlay", "DualPlay"};
// A game whose throw has not moved (phase, roll, screen) for this many steps is a hang: a roll
// takes 8 s, the computer's turn a few more, and the soak closes every panel it opens.
constexpr int kStillSteps = 30'000;
// A game the soak itself started over this often (its own presses of "Start over" and "New
// match") is cut off without being a hang.
constexpr int kMostSteps = 2'000'000;

class Player {
  public:
    Player(const std::string& folder, std::uint64_t seed, const std::string& screen)
        : screen_(screen) {
        random_.Seed(seed);
        backend_.Script().SetSeed(seed);
        app::GameOptions options;
        options.dataDirectory = folder;
        options.firstScreen = screen;
        game_ = std::make_unique<app::GameLoop>(backend_, options);
    }

    // Plays until a result panel has been left (true) or the frames run out (false).
    bool PlayOneGame(soak::Tally& tally) {
        std::string last;
        int still = 0;
        for (int step = 0; step < kMostSteps; ++step) {
            if (Step(tally)) return true;
            const std::string now = State();
            still = now == last ? still + 1 : 0;
            last = now;
            if (still >= kStillSteps) {
                error_ =
                    "a hang: nothing moved for " + std::to_string(kStillSteps) + " steps: " + now;
                return false;
            }
        }
        cutOff_ = true;
        return false;
    }

    // Plays until the result panel first shows (true), or a hang or the frames run out.
    bool PlayToResult(soak::Tally& tally) {
        std::string last;
        int still = 0;
        for (int step = 0; step < kMostSteps && results_ == 0; ++step) {
            Step(tally);
            const std::string now = State();
            still = now == last ? still + 1 : 0;
            last = now;
            if (still >= kStillSteps) return false;
        }
        return results_ > 0;
    }

    app::GameLoop& Loop() { return *game_; }

    // A shown button with this handler, tapped; false when none shows.
    bool Press(const std::string& handler) {
        soak::Tally ignored;
        return Press(handler, ignored);
    }

    // The game was cut off after kMostSteps: started over by the soak's own presses.
    bool CutOff() const { return cutOff_; }

    const std::string& Error() const { return error_; }

    // Where play stands: the screen, its open panels and the throw's phase, roll and clock.
    std::string State() {
        std::string shown = game_->ScreenName();
        if (!game_->PushedName().empty()) shown += " under " + game_->PushedName();
        for (const char* t : {"Continue", "Cancel", "Result", "SelectStar", "Start1", "Start2",
                              "Start3", "Back", "ShowBoard"})
            if (Top().FindByTag(t) && Shown(t)) shown += std::string(" ") + t;
        const lane::ThrowController* t = nullptr;
        if (auto* s = dynamic_cast<modes::SinglePlay*>(game_->Controller())) t = &s->Throw();
        if (auto* m = dynamic_cast<modes::MatchScreen*>(game_->Controller())) t = &m->Throw();
        if (t)
            shown += " FireCnt " + std::to_string(t->FireCnt) + " GameRound " +
                     std::to_string(t->Rolls().GameRound()) + " StartChk " +
                     std::to_string(t->StartChk) + " CancelChk " + std::to_string(t->CancelChk) +
                     " BoardChk " + std::to_string(t->BoardChk);
        return shown;
    }

  private:
    double Chance() { return random_.Next() / 4294967296.0; }
    double Range(double least, double most) { return least + (most - least) * Chance(); }

    void Frame(soak::Tally& tally) {
        backend_.BeginFrame();
        game_->Frame();
        // A game ends when its result panel is left, by whichever button (the soak's own press
        // or a random touch); a finished single game's records are written then.
        auto* single = dynamic_cast<modes::SinglePlay*>(game_->Controller());
        const bool result = game_->ScreenName() == screen_ && Shown("Result");
        if (result && !wasResult_) {
            ++results_;
            // A versus-computer match is saved as its result shows; a draw counts for no one.
            // A result hidden a moment (the leave panel over it) and shown again is the same
            // match: a game here is one match, up to its result left.
            auto* match = dynamic_cast<modes::MatchScreen*>(game_->Controller());
            if (match && screen_ == "AIPlay" && results_ == 1) {
                const rules::MatchRecord r = match->Game().Record();
                if (r.Players[0].CurrentScore != r.Players[1].CurrentScore) ++tally.matches;
            }
        }
        if (wasResult_ && !result) {
            if (screen_ == "SinglePlay") tally.scores.push_back(lastScore_);
            finished_ = true;
        }
        if (result && single) lastScore_ = single->Game().Record().CurrentScore;
        wasResult_ = result;
        if (game_->ErrorCount() != errors_) {
            errors_ = game_->ErrorCount();
            error_ = game_->LastError();
        }
    }

    void Tap(float x, float y, soak::Tally& tally) {
        backend_.Script().Down(x, y);
        Frame(tally);
        backend_.Script().Up();
        Frame(tally);
    }

    // A shown button with this handler, tapped; false when none shows.
    bool Press(const std::string& handler, soak::Tally& tally) {
        for (const host::UiElement& el : Top().Elements()) {
            if (el.kind == host::UiKind::Button && el.handler == handler && Top().IsShown(el.id)) {
                Tap((el.Left() + el.Right()) / 2, (el.Bottom() + el.Top()) / 2, tally);
                return true;
            }
        }
        return false;
    }

    bool Shown(const std::string& tag) {
        const host::Element e = Top().FindByTag(tag);
        return e && Top().IsShown(e);
    }

    // What the player sees and touches: an overlay pushed over the screen (the tutorial's pages
    // on a first visit, the replay) takes every touch until it is popped.
    const host::UiTree& Top() {
        const host::UiTree* pushed = game_->PushedUi();
        return pushed ? *pushed : game_->Ui();
    }

    // One step of play; true when a game has ended (its result left).
    bool Step(soak::Tally& tally) {
        finished_ = false;
        if (game_->QuitRequested()) {
            // The menu's back key quit the game: the player starts it again.
            app::GameOptions options;
            options.dataDirectory = game_->SystemServices().DataDirectory();
            options.firstScreen = screen_;
            game_.reset();
            game_ = std::make_unique<app::GameLoop>(backend_, options);
            return false;
        }
        const std::string& on = game_->ScreenName();
        if (on != screen_) {
            // Back at the menu (a leave, or the back key before the start): open the screen.
            game_->SystemServices().LoadScreen(screen_);
            Frame(tally);
            return finished_;
        }
        const double c = Chance();
        if (Shown("Start1") || Shown("Start2") || Shown("Start3")) {
            Press("Next1", tally) || Press("Next2", tally) || Press("Next3", tally);
        } else if (Shown("Result")) {
            if (c < 0.02)
                Press(Chance() < 0.5 ? "YesBtnClk" : "NoBtnClk", tally);
            else if (c < 0.03)
                Storm(tally);
            else
                Frame(tally);
        } else if (Shown("Continue")) {
            if (c < 0.05)
                Press(Chance() < 0.98 ? "ContinueYesBtn" : "ContinueNoBtn", tally);
            else
                Frame(tally);
        } else if (Top().FindByTag("SelectStar") && Shown("SelectStar")) {
            const double pick = Chance();
            if (c < 0.05)
                Press(pick < 0.3 ? "PlusBtnClk" : pick < 0.5 ? "MinusBtnClk" : "YesBtnClk", tally);
            else
                Frame(tally);
        } else if (Shown("Cancel")) {
            // The leave panel: mostly back to the game, sometimes leave (and continue later) or
            // start over.
            if (c < 0.03) {
                const double pick = Chance();
                Press(pick < 0.79 ? "ReturnClk" : pick < 0.99 ? "NoBtnClk" : "YesBtnClk", tally);
            } else {
                Frame(tally);
            }
        } else if (c < 0.06) {
            // A touch on the lane (a throw step), now and then anywhere.
            const bool anywhere = Chance() < 0.1;
            Tap(static_cast<float>(Range(0, 720)),
                static_cast<float>(anywhere ? Range(-20, 1300) : Range(300, 1200)), tally);
        } else if (c < 0.061) {
            backend_.Script().SetBackKey(true);
            Frame(tally);
            backend_.Script().SetBackKey(false);
            Frame(tally);
        } else if (c < 0.0613) {
            Press("CancelBtn", tally);
        } else if (c < 0.0618) {
            Storm(tally);
        } else {
            Frame(tally);
        }
        return finished_;
    }

    // Touches down, moved and lifted anywhere, with the back key, over a few frames.
    void Storm(soak::Tally& tally) {
        host::ScriptedInput& in = backend_.Script();
        const int frames = 5 + static_cast<int>(Range(0, 25));
        for (int i = 0; i < frames; ++i) {
            const double pick = Chance();
            const auto x = static_cast<float>(Range(-50, 770));
            const auto y = static_cast<float>(Range(-50, 1330));
            if (pick < 0.3)
                in.Down(x, y);
            else if (pick < 0.6)
                in.Move(x, y);
            else if (pick < 0.9)
                in.Up();
            else
                in.SetBackKey(Chance() < 0.5);
            Frame(tally);
        }
        in.Up();
        in.SetBackKey(false);
        Frame(tally);
    }

    std::string screen_;
    host::Pcg32 random_;
    host::HeadlessBackend backend_;
    std::unique_ptr<app::GameLoop> game_;
    int errors_ = 0;
    std::string error_;
    bool wasResult_ = false;
    bool cutOff_ = false;
    bool finished_ = false;
    int results_ = 0;
    std::int32_t lastScore_ = 0;
};

// What a record that cannot be read holds in the soak.
constexpr const char* kDamage = "1x";

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Damaged {
    std::string name;
    std::optional<std::string> bytes;  // what it held before (nothing: it was missing)
};

// One of the records the screen's finished game writes, made one the game cannot read.
std::optional<Damaged> DamageOne(const std::string& folder, int screen, std::uint32_t pick) {
    static const std::vector<std::string> kWrites[] = {
        {"/GameCnt.txt", "/TotScore.txt", "/BestScore.txt", "/History.jsonl"},
        {"/A_YouWinPath.txt", "/A_AIWinPath.txt", "/History.jsonl"},
        {}};
    const std::vector<std::string>& names = kWrites[screen];
    if (names.empty()) return std::nullopt;
    Damaged d{names[pick % names.size()], ReadBytes(folder + names[pick % names.size()])};
    std::ofstream(folder + d.name, std::ios::binary | std::ios::trunc) << kDamage;
    return d;
}

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellary-soak-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : "";
}

// The aimed kill: from now on the game kills itself at its at-th write, removal or rename of a
// saved file, or between a written temporary file and its rename (the file store's own seams).
void KillAt(app::GameLoop& game, int at) {
    auto* disk = dynamic_cast<host::DiskFiles*>(&game.GetHost().files);
    if (!disk) return;
    auto seen = std::make_shared<int>(0);
    auto step = [seen, at] {
        if ((*seen)++ == at) ::raise(SIGKILL);
    };
    disk->fault = [step](const std::string&) {
        step();
        return 0;
    };
    disk->beforeRename = [step](const std::string&) {
        step();
        return true;
    };
}

// The records a repair rebuilds, one of them damaged before it.
const char* const kRepairable[] = {"/GameCnt.txt", "/TotScore.txt", "/BestScore.txt",
                                   "/TotStrike.txt", "/TotSpare.txt"};

// A record made unreadable, then My Records' Repair, killed at a write the seed picks. The note
// names the damaged record, so the check knows whose bytes must stay.
int PlayRepair(const std::string& folder, std::uint64_t seed, const std::string& note) {
    const std::string name = kRepairable[seed % std::size(kRepairable)];
    std::ofstream(note, std::ios::trunc) << "repair " << name << "\n";
    std::ofstream(folder + name, std::ios::binary | std::ios::trunc) << kDamage;
    host::HeadlessBackend backend;
    app::GameOptions options;
    options.dataDirectory = folder;
    options.firstScreen = "MyRecord";
    app::GameLoop game(backend, options);
    auto frame = [&] {
        backend.BeginFrame();
        game.Frame();
    };
    auto press = [&](const std::string& handler) {
        for (const host::UiElement& el : game.Ui().Elements()) {
            if (el.kind == host::UiKind::Button && el.handler == handler &&
                game.Ui().IsShown(el.id)) {
                backend.Script().Down((el.Left() + el.Right()) / 2, (el.Bottom() + el.Top()) / 2);
                frame();
                backend.Script().Up();
                frame();
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < 3; ++i)
        frame();
    if (!press("RepairBtnClk")) {
        std::fprintf(stderr, "soak: My Records offers no Repair for %s\n", name.c_str());
        return 1;
    }
    KillAt(game, static_cast<int>(seed / std::size(kRepairable) % 12));
    return press("RepairYesBtnClk") ? 0 : 1;
}

// A versus-computer match played to its result, then Play again, killed at a write the seed
// picks. The note holds the matches the tally must count by then: the match is saved as its
// result shows, so a kill at Play again neither loses it nor counts it twice.
int PlayAgain(const std::string& folder, std::uint64_t seed, const std::string& note) {
    std::int32_t before = 0;
    {
        host::HeadlessBackend backend;
        app::GameOptions options;
        options.dataDirectory = folder;
        app::GameLoop game(backend, options);
        host::DiskFiles files;
        const rules::SavedState state(files, folder);
        const rules::WinCounts w = rules::ReadWinCounts(state);
        before = w.YouWin + w.AIWin;
    }
    soak::Tally tally;
    Player player(folder, seed, "AIPlay");
    if (!player.PlayToResult(tally)) return 3;
    std::ofstream(note, std::ios::trunc) << "wins " << before + tally.matches << "\n";
    KillAt(player.Loop(), static_cast<int>(seed % 10));
    return player.Press("YesBtnClk") ? 0 : 1;
}

int Check(const std::string& folder, const std::string& note) {
    // A start first: it finishes a save a kill interrupted, as the game does.
    {
        host::HeadlessBackend backend;
        app::GameOptions options;
        options.dataDirectory = folder;
        app::GameLoop game(backend, options);
    }
    std::vector<std::string> faults;
    std::string what, name;
    long wins = -1;
    if (!note.empty()) {
        std::ifstream in(note);
        in >> what;
        if (what == "repair") in >> name;
        if (what == "wins") in >> wins;
    }
    soak::Tally tally;
    if (!name.empty()) {
        // The damaged record keeps its bytes where it was, or whole beside it as set aside.
        std::vector<std::string> aside;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string file = "/" + entry.path().filename().string();
            if (file.rfind(name + ".damaged", 0) == 0) aside.push_back(file);
        }
        const bool kept = ReadBytes(folder + name) == std::optional<std::string>(kDamage);
        const long whole = std::count_if(aside.begin(), aside.end(), [&](const std::string& f) {
            return ReadBytes(folder + f) == std::optional<std::string>(kDamage);
        });
        if (kept ? !aside.empty() : whole != 1 || aside.size() != 1)
            faults.push_back("the damaged " + name.substr(1) + " was not kept whole: " +
                             (kept ? "kept, and set aside too"
                                   : "set aside " + std::to_string(whole) + " times whole of " +
                                         std::to_string(aside.size())));
        host::DiskFiles files;
        rules::SavedState state(files, folder);
        // Not repaired yet: the player repairs it again.
        if (kept) rules::RepairRecords(state);
        // The damage was the harness's own: its bytes go, so the folder holds the game's files.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string file = "/" + entry.path().filename().string();
            if (file.rfind(name + ".damaged", 0) == 0) std::filesystem::remove(entry.path(), ec);
        }
    }
    if (wins >= 0) {
        host::DiskFiles files;
        const rules::SavedState state(files, folder);
        const rules::WinCounts w = rules::ReadWinCounts(state);
        if (w.YouWin + w.AIWin != wins)
            faults.push_back("the tally counts " + std::to_string(w.YouWin + w.AIWin) +
                             " matches, " + std::to_string(wins) + " were finished");
    }
    for (const std::string& f : soak::CheckFolder(folder, tally))
        faults.push_back(f);
    for (const std::string& f : faults)
        std::fprintf(stderr, "soak: %s: %s\n", folder.c_str(), f.c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::uint64_t seed = 1;
    std::string folder, play, note, aimed, check;
    long games = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--seed" && more)
            seed = std::strtoull(args[++i].c_str(), nullptr, 10);
        else if (args[i] == "--data-dir" && more)
            folder = args[++i];
        else if (args[i] == "--play" && more)
            play = args[++i];
        else if ((args[i] == "--repair" || args[i] == "--again") && more)
            aimed = args[i], folder = args[++i];
        else if (args[i] == "--note" && more)
            note = args[++i];
        else if (args[i] == "--check" && more)
            check = args[++i];
        else if (games < 0 && !args[i].empty() &&
                 args[i].find_first_not_of("0123456789") == std::string::npos)
            games = std::strtol(args[i].c_str(), nullptr, 10);
        else {
            std::fprintf(stderr,
                         "usage: vellary_soak GAMES [--seed S] [--data-dir DIR] | --play DIR "
                         "[--seed S] | --repair DIR|--again DIR --seed S --note FILE | --check "
                         "DIR [--note FILE]\n");
            return 2;
        }
    }
    if (!check.empty()) return Check(check, note);
    if (aimed == "--repair") return PlayRepair(folder, seed, note);
    if (aimed == "--again") return PlayAgain(folder, seed, note);
    if (!play.empty()) {
        // Until killed: each game on a screen picked by the seed, the tally unknown.
        host::Pcg32 pick;
        pick.Seed(seed);
        for (std::uint64_t n = 0;; ++n) {
            soak::Tally tally;
            Player(play, seed * 7919 + n, kScreens[pick.Next() % 3]).PlayOneGame(tally);
        }
    }
    if (games < 0) games = 20;
    const bool own = folder.empty();
    if (own) folder = FreshFolder();
    soak::Tally tally;
    tally.known = true;
    {
        // A folder given may hold matches already.
        host::DiskFiles files;
        const rules::WinCounts w = rules::ReadWinCounts(rules::SavedState(files, folder));
        tally.matches = w.YouWin + w.AIWin;
    }
    host::Pcg32 pick;
    pick.Seed(seed);
    int faults = 0, hangs = 0, cutOffs = 0;
    long perScreen[3] = {0, 0, 0};
    for (long n = 0; n < games; ++n) {
        const int screen = static_cast<int>(pick.Next() % 3);
        // Every fourth game on a folder where a record its finish writes cannot be read: the
        // record must keep its bytes and the game must not be counted; it is put back after.
        const auto damaged = n % 4 == 3 ? DamageOne(folder, screen, pick.Next()) : std::nullopt;
        const std::size_t counted = tally.scores.size();
        const std::int32_t matched = tally.matches;
        Player player(folder, seed * 1'000'003 + static_cast<std::uint64_t>(n), kScreens[screen]);
        const bool ended = player.PlayOneGame(tally);
        if (damaged) {
            if (ReadBytes(folder + damaged->name) != std::optional<std::string>(kDamage)) {
                ++faults;
                std::fprintf(stderr, "soak: seed %llu game %ld on %s: %s was written over\n",
                             static_cast<unsigned long long>(seed), n, kScreens[screen],
                             damaged->name.c_str());
            }
            // Not added to the records: not counted.
            tally.scores.resize(std::min(tally.scores.size(), counted));
            tally.matches = matched;
            if (damaged->bytes)
                std::ofstream(folder + damaged->name, std::ios::binary | std::ios::trunc)
                    << *damaged->bytes;
            else
                std::filesystem::remove(folder + damaged->name);
        }
        ++perScreen[screen];
        if (player.CutOff()) {
            ++cutOffs;
            std::fprintf(stderr, "soak: seed %llu game %ld on %s: started over too often\n",
                         static_cast<unsigned long long>(seed), n, kScreens[screen]);
        } else if (!ended) {
            ++hangs;
        }
        if (!player.Error().empty()) {
            ++faults;
            std::fprintf(stderr, "soak: seed %llu game %ld on %s: %s\n",
                         static_cast<unsigned long long>(seed), n, kScreens[screen],
                         player.Error().c_str());
        }
        const std::vector<std::string> found = soak::CheckFolder(folder, tally);
        for (const std::string& f : found) {
            ++faults;
            std::fprintf(stderr, "soak: seed %llu after game %ld on %s: %s\n",
                         static_cast<unsigned long long>(seed), n, kScreens[screen], f.c_str());
        }
        // One line a game, so a long soak shows how far it has come.
        std::printf("soak: seed %llu game %ld on %s: %s, %zu faults\n",
                    static_cast<unsigned long long>(seed), n, kScreens[screen],
                    ended             ? "ended"
                    : player.CutOff() ? "cut off"
                                      : "did not end",
                    found.size() + !player.Error().empty());
        std::fflush(stdout);
    }
    std::printf(
        "soak: %ld games (SinglePlay %ld, AIPlay %ld, DualPlay %ld), seed %llu: %d faults, "
        "%d hangs, %d cut off after starting over too often, %zu finished single games in the "
        "records, %d won matches in the tally\n",
        games, perScreen[0], perScreen[1], perScreen[2], static_cast<unsigned long long>(seed),
        faults, hangs, cutOffs, tally.scores.size(), tally.matches);
    if (own) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return faults || hangs ? 1 : 0;
}
