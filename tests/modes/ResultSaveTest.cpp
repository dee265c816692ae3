// A finished game is saved as its result shows, before any button leaves it, and the result
// panel says when its records could not be read and were left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "modes/AIPlay.h"
#include "modes/PlayScreen.h"
#include "screens/SaveTexts.h"

namespace vellary::modes {
namespace {

class ResultSaveTest : public PlayScreenFixture {
  protected:
    ResultSaveTest() : PlayScreenFixture("resultsave") {}

    PlayScreen& Screen() { return *dynamic_cast<PlayScreen*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }

    // Gutter balls to the result, the computer throwing its own.
    void PlayToTheResult() {
        for (int frame = 0; frame < 60 * 60 * 30 && Throw().FireCnt < 4; ++frame) {
            auto* ai = dynamic_cast<AIPlay*>(&Screen());
            if (Throw().FireCnt <= 2 && (!ai || !ai->Game().Record().PlayOrder))
                Launch(0.5f, 0.0f, 0.5f);
            else
                G().Frames(1);
        }
        G().Frames(2);
    }
    std::string Note() { return Ui().Text(Ui().FindByName("ResultNote")); }
};

TEST_F(ResultSaveTest, TheResultIsSavedAsItShowsAndSaysWhenTheRecordsCouldNotBeRead) {
    struct Case {
        const char* screen;
        const char* damaged;  // "" for none
        const char* counted;  // the record that counts the game
        const char* after;    // what it holds once the game is saved
    } cases[] = {
        {"SinglePlay", "", "/GameCnt.txt", "2"},
        {"SinglePlay", "/GameCnt.txt", "/GameCnt.txt", "1x"},
        {"SinglePlay", "/History.jsonl", "/GameCnt.txt", "1"},
        {"AIPlay", "", "/A_AIWinPath.txt", "1"},
        {"AIPlay", "/A_YouWinPath.txt", "/A_AIWinPath.txt", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.damaged);
        std::filesystem::remove_all(Data());
        Write("/Initial.txt", "0");
        Write("/A_Initial.txt", "0");
        Write("/GameCnt.txt", "1");
        Write("/A_AIWinPath.txt", "0");
        if (*c.damaged) Write(c.damaged, "1x");
        Open(c.screen);
        PlayToTheResult();
        ASSERT_TRUE(Screen().ResultChk);
        EXPECT_EQ(Read(c.counted), c.after) << "saved before any button";
        if (*c.damaged) {
            EXPECT_EQ(Note(), screens::kRecordsUnread);
            EXPECT_EQ(Read(c.damaged), "1x") << "kept as it was";
            if (std::string(c.damaged) != "/History.jsonl") {
                EXPECT_FALSE(Has("/History.jsonl")) << "no record of the game written";
            }
        } else {
            EXPECT_EQ(Note(), "");
            EXPECT_TRUE(Has("/History.jsonl"));
        }
    }
}

// A folder that stops taking writes in the middle of a game: the ball's files are not kept,
// and the screen the player goes to next says the game could not be saved.
TEST_F(ResultSaveTest, ABallWhoseFilesCannotBeWrittenIsToldOnTheNextScreen) {
    for (const char* screen : {"SinglePlay", "AIPlay"}) {
        SCOPED_TRACE(screen);
        std::filesystem::remove_all(Data());
        Write("/Initial.txt", "0");
        Write("/A_Initial.txt", "0");
        Open(screen);
        std::filesystem::remove_all(Data());
        std::ofstream(Data()) << "no longer a folder";
        for (int frame = 0; frame < 60 * 60 && Throw().FireCnt < 1; ++frame)
            Launch(0.5f, 0.0f, 0.5f);
        G().Frames(60 * 20);
        EXPECT_EQ(G().Game().Context().noticeTitle, screens::kNotSaved);
        EXPECT_FALSE(G().Game().Context().saveFailure.empty());
        std::filesystem::remove(Data());
    }
}

}  // namespace
}  // namespace vellary::modes
