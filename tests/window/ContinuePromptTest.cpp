// The continue prompt of a match names every player's score. Measured with the font the window
// draws it in: each line fits the prompt's width, so the window never breaks it by itself and a
// name never stands on one line with its score on the next.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TempDir.h"

namespace vellary::app {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

// A match from the menu, its first visit's pages answered, one ball thrown, left by Save and
// leave and opened again: the prompt up.
std::string LeftMatch(const std::string& menuButton) {
    return "frames 2\npress " + menuButton +
           "\nframes 2\nkeys enter\nkeys enter\nkeys enter\npress Start\nframes 60\n"
           "touch 360 700\nframes 20\ntouch 360 700\nframes 20\ntouch 360 700\nseconds 8.4\n"
           "press Leave\npress CancelNo\nframes 2\npress " +
           menuButton + "\nframes 2\nexpect /named/ContinueGame/shown true\ndump\n";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

float Top(const nlohmann::json& e) {
    return e["pos"][1].get<float>() + e["size"][1].get<float>() / 2;
}
float Bottom(const nlohmann::json& e) {
    return e["pos"][1].get<float>() - e["size"][1].get<float>() / 2;
}

TEST(ContinuePrompt, EachLineOfScoresFitsAndKeepsEveryNameWithItsScore) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    struct Case {
        const char* menuButton;
        std::size_t players;
    };
    for (const Case c : {Case{"PartyBtnClk", 4}, Case{"DualBtnClk", 2}}) {
        SCOPED_TRACE(c.menuButton);
        const testsupport::TempDir temp("prompt");
        std::ofstream(temp / "left.vscript") << LeftMatch(c.menuButton);
        const auto run =
            testsupport::RunCommand(std::string(VELLARY_BINARY) + " --headless --script " +
                                    (temp / "left.vscript") + " --data-dir " + (temp / "data"));
        ASSERT_EQ(run.code, 0) << run.out.substr(0, 400) << run.err;
        const nlohmann::json named = nlohmann::json::parse(run.out)["named"];
        const nlohmann::json& game = named["ContinueGame"];
        const std::string text = game["text"].get<std::string>();
        TTF_Font* font =
            TTF_OpenFont((std::string(kFontDir) +
                          (game["bold"].get<bool>() ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"))
                             .c_str(),
                         game["font"].get<int>());
        ASSERT_NE(font, nullptr) << TTF_GetError();
        const std::vector<std::string> lines = Lines(text);
        std::size_t named_players = 0;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
            EXPECT_LE(w, game["size"][0].get<int>())
                << "\"" << line << "\" is wider than the prompt";
            // Each piece of a line is a whole "Player N score".
            std::size_t from = 0;
            for (;;) {
                const std::size_t dot = line.find(" \u00B7 ", from);
                const std::string piece = line.substr(from, dot - from);
                EXPECT_TRUE(std::regex_match(piece, std::regex("Player [1-4] [0-9]+"))) << piece;
                ++named_players;
                if (dot == std::string::npos) break;
                from = dot + std::string(" \u00B7 ").size();
            }
        }
        EXPECT_EQ(named_players, c.players) << text;
        // The lines stand in their own place on the card, between the title and the turn.
        const int tall = static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
        EXPECT_LE(tall, game["size"][1].get<int>()) << text;
        EXPECT_LE(Top(game), Bottom(named["ContinueTitle"]));
        EXPECT_GE(Bottom(game), Top(named["ContinueTurn"]));
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace vellary::app
