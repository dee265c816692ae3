// A saved match or game on offer, as the play screens keep it: the leave button cannot save over
// it before play starts, a set that cannot be read is refused untouched and said so once, and
// once a ball rolls the offer is withdrawn, so a kill never brings back a match or game whose
// sheets and pins are not its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "MatchFixture.h"
#include "SinglePlayFixture.h"
#include "host/core/DiskFiles.h"
#include "rules/MatchSaves.h"
#include "rules/SinglePlaySaves.h"

namespace vellary::modes {
namespace {

struct SetCase {
    const char* screen;
    const char* prefix;  // "/A_" or "/D_"
    const rules::MatchFiles& (*files)();
};
const SetCase kSets[] = {{"AIPlay", "/A_", rules::AIPlayFiles},
                         {"DualPlay", "/D_", rules::DualPlayFiles}};

class SavedOfferTest : public MatchFixture {
  protected:
    // A match left at roll 4, player 1 on turn: 14 against 9 at two stars.
    void SaveMatch(const rules::MatchFiles& files) {
        std::filesystem::create_directories(Data());
        host::DiskFiles disk;
        rules::SavedState state(disk, Data().string());
        rules::OpenMatchFiles(state, files);
        rules::SavedMatch m;
        m.GameRound = 4;
        m.record.Players[0].CurrentScore = 14;
        m.record.Players[1].CurrentScore = 9;
        m.Level = 2;
        ASSERT_TRUE(rules::SaveMatchInProgress(state, files, m));
        const char* p1[] = {"5", "4", "3", "2"};
        const char* p2[] = {"4", "3", "2", "0"};
        for (int k = 0; k < 4; ++k) {
            Write(files.players[0].Cell(k).name, p1[k]);
            Write(files.players[1].Cell(k).name, p2[k]);
        }
    }
    std::map<std::string, std::string> Folder() {
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(Data()))
            all["/" + entry.path().filename().string()] =
                Read("/" + entry.path().filename().string());
        return all;
    }
};

// Under the continue prompt the leave button opens nothing, so its save cannot write the match
// not yet started over the saved one.
TEST_F(SavedOfferTest, TheLeaveButtonWaitsForTheMatchToStart) {
    for (const SetCase& set : kSets) {
        SaveMatch(set.files());
        Open(set.screen);
        ASSERT_TRUE(Shown("Continue")) << set.screen;
        G().Press("Leave");
        EXPECT_FALSE(Shown("Cancel")) << set.screen << ": the leave panel opened under the prompt";
        if (Shown("Cancel")) G().Press("CancelNo");
        EXPECT_EQ(Read(std::string(set.prefix) + "GameRound.txt"), "4") << set.screen;
        EXPECT_EQ(Read(std::string(set.prefix) + "Initial.txt"), "1") << set.screen;
        Open(set.screen);
        EXPECT_TRUE(Shown("Continue")) << set.screen << ": the saved match is still offered";
    }
}

// A set with one damaged file: the prompt says so without its continue button, and no file of
// the folder changes until the player starts a new match.
TEST_F(SavedOfferTest, ADamagedSetIsRefusedUntouchedUntilANewMatch) {
    namespace fs = std::filesystem;
    // Damage of every kind: a value out of what play leaves, a file that is a folder, a link
    // round in a loop, a cell that is a folder.
    const std::vector<std::pair<const char*, void (*)(const std::string&, const std::string&)>>
        damages = {
            {"value",
             [](const std::string& data, const std::string& prefix) {
                 std::ofstream(data + prefix + "Strike1.txt") << "-5";
             }},
            {"folder",
             [](const std::string& data, const std::string& prefix) {
                 fs::remove(data + prefix + "Initial.txt");
                 fs::create_directory(data + prefix + "Initial.txt");
             }},
            {"loop",
             [](const std::string& data, const std::string& prefix) {
                 const std::string name = data + prefix + "Initial.txt";
                 fs::remove(name);
                 fs::create_symlink(fs::path(name).filename(), name);
             }},
            {"cell",
             [](const std::string& data, const std::string& prefix) {
                 const std::string cell = data + "/" + prefix.substr(1, 1) + "1_Score0.txt";
                 fs::remove(cell);
                 fs::create_directory(cell);
             }},
        };
    for (const auto& [kind, damage] : damages) {
        for (const SetCase& set : kSets) {
            SCOPED_TRACE(std::string(set.screen) + " " + kind);
            fs::remove_all(Data());
            fs::create_directories(Data());
            SaveMatch(set.files());
            damage(Data(), set.prefix);
            Write("/Initial.txt", "0");
            const auto before = Folder();
            Open(set.screen);
            ASSERT_TRUE(Shown("Continue"));
            EXPECT_EQ(Ui().Text(Ui().FindByName("ContinueTitle")),
                      "Your saved match could not be read");
            EXPECT_FALSE(Ui().IsShown(Ui().FindByName("ContinueYes")));
            G().Frames(120);
            EXPECT_EQ(Folder(), before) << "the damaged set was touched";
            if (std::string(kind) != "value") continue;
            G().Press("ContinueNoBtn");
            if (std::string(set.screen) == "DualPlay") G().Press("YesBtnClk");
            EXPECT_TRUE(Throw().StartChk);
            EXPECT_EQ(Read(std::string(set.prefix) + "Initial.txt"), "0");
            EXPECT_EQ(Read(set.files().players[0].Cell(0).name), "");
        }
    }
}

// A continued match: once its first ball rolls the saved match is withdrawn, so a kill after
// the roll's count offers nothing rather than the old match with the new marks and rack.
TEST_F(SavedOfferTest, TheFirstBallWithdrawsTheSavedMatch) {
    for (const SetCase& set : kSets) {
        SaveMatch(set.files());
        Open(set.screen);
        G().Press("ContinueYesBtn");
        EXPECT_EQ(Read(std::string(set.prefix) + "Initial.txt"), "1") << "kept until a ball rolls";
        Aim(0.5f, 0.5f, 0.7f);
        EXPECT_EQ(Read(std::string(set.prefix) + "Initial.txt"), "0") << set.screen;
        Open(set.screen);
        EXPECT_FALSE(Shown("Continue")) << set.screen;
    }
}

// The restarts a save had used belong to it: a new game or match, offered nothing because the
// save was withdrawn or left at its first roll, has both of its own on its first ball.
TEST_F(SavedOfferTest, ANewGameHasBothRestartsWhateverAnOldSaveUsed) {
    const char* screens[][2] = {{"SinglePlay", "/"}, {"AIPlay", "/A_"}, {"DualPlay", "/D_"}};
    for (const auto& [screen, prefix] : screens) {
        SCOPED_TRACE(screen);
        Write(std::string(prefix) + "Initial.txt", "0");
        Write(std::string(prefix) + "BackCnt.txt", "2");
        Open(screen);
        ASSERT_FALSE(Shown("Continue"));
        if (std::string(screen) == "DualPlay") G().Press("YesBtnClk");  // the stars picked
        Tap();
        EXPECT_TRUE(Shown("Back"));
        EXPECT_EQ(Text("BackNum"), "2");
    }
}

// The leave panel over a game in play is a dialog: a tap on the score sheet's button under it
// opens nothing, and the gamepad's ring goes only to the panel's own buttons.
TEST_F(SavedOfferTest, TheLeavePanelKeepsTouchesAndTheRingToItself) {
    const char* screens[][2] = {{"SinglePlay", "/"}, {"AIPlay", "/A_"}, {"DualPlay", "/D_"}};
    for (const auto& [screen, prefix] : screens) {
        SCOPED_TRACE(screen);
        Write(std::string(prefix) + "Initial.txt", "0");
        Open(screen);
        if (std::string(screen) == "DualPlay") G().Press("YesBtnClk");  // the stars picked
        G().Press("Leave");
        ASSERT_TRUE(Shown("Cancel"));
        const host::UiElement& sheetButton = *Ui().Get(Ui().FindButton("ShowBoardBtn"));
        G().Touch(sheetButton.pos.x, sheetButton.pos.y);
        EXPECT_EQ(Ui().GetColor(Tag("ScoreBoard")).a, 0) << "the sheet stayed shut";
        std::set<std::string> panelButtons, reached;
        for (const host::UiElement& el : Ui().Elements())
            if (el.kind == host::UiKind::Button && el.parent == Tag("Cancel") &&
                Ui().IsShown(el.id))
                panelButtons.insert(el.handler);
        for (const int dy : {-1, -1, -1, -1, 1, 1, 1, 1}) {
            Ui().MoveFocus(0, dy);
            if (const host::UiElement* on = Ui().Get(Ui().Focused())) reached.insert(on->handler);
        }
        EXPECT_EQ(reached, panelButtons) << "the ring walks the panel's buttons and no others";
        // On the keyboard, Enter presses the ring's button (the top one, "Keep playing") and is
        // no touch on the lane besides.
        ASSERT_EQ(Ui().Get(Ui().Focused())->handler, "ReturnClk");
        G().Backend().Script().Type("\n");
        G().Frames(2);
        EXPECT_FALSE(Shown("Cancel"));
        EXPECT_FALSE(Shown("Direction")) << "no throw step began";
    }
}

// The same for a single game: a new game after the prompt, or the continued one, withdraws the
// saved game when its first ball rolls; the nine game values stay as they were.
using SavedSingleGameTest = SinglePlayFixture;

TEST_F(SavedSingleGameTest, TheFirstBallWithdrawsTheSavedGame) {
    for (const char* button : {"ContinueNoBtn", "ContinueYesBtn"}) {
        std::filesystem::create_directories(Data());
        host::DiskFiles disk;
        rules::SavedState state(disk, Data().string());
        rules::OpenGameStateFiles(state);
        rules::SavedGame game;
        game.GameRound = 2;
        game.score.CurrentScore = 7;
        ASSERT_TRUE(rules::SaveGameInProgress(state, game));
        Write("/Score0.txt", "4");
        Write("/Score1.txt", "3");
        Open("SinglePlay");
        ASSERT_TRUE(Shown("Continue"));
        G().Press(button);
        Aim(0.5f, 0.5f, 0.7f);
        EXPECT_EQ(Read("/Initial.txt"), "0") << button;
        EXPECT_EQ(Read("/GameRound.txt"), "2") << button;
        Open("SinglePlay");
        EXPECT_FALSE(Shown("Continue")) << button;
    }
}

}  // namespace
}  // namespace vellary::modes
