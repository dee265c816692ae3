#include "calculator/ScoreCal.h"

#include "host/BuildSettings.h"
#include "rules/ScoreSheet.h"
#include "screens/InitialCheck.h"
#include "screens/PortraitScreen.h"

namespace vellary::calculator {

namespace {

constexpr int kSpareButton = 10;
constexpr int kStrikeButton = 11;

}  // namespace

const std::array<const char*, ScoreCal::kCells> ScoreCal::kCellTags = {
    "1-1", "1-2", "2-1", "2-2", "3-1", "3-2", "4-1", "4-2",  "5-1",  "5-2", "6-1",
    "6-2", "7-1", "7-2", "8-1", "8-2", "9-1", "9-2", "10-1", "10-2", "10-3"};

const std::array<const char*, ScoreCal::kButtons> ScoreCal::kButtonTags = {
    "Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8", "Btn9", "BtnS", "BtnX"};

void ScoreCal::Create() {
    screens::CreatePortraitScreen(host_.system);
}

std::vector<std::string> ScoreCal::RequiredTags() const {
    std::vector<std::string> tags(kCellTags.begin(), kCellTags.end());
    tags.insert(tags.end(), kButtonTags.begin(), kButtonTags.end());
    tags.emplace_back("Score");
    tags.emplace_back("MenuBtn");
    for (int f = 1; f <= kFrames; ++f)
        tags.push_back("Total" + std::to_string(f));
    return tags;
}

void ScoreCal::MenuBtnClk() {
    app_.InitialCheck = screens::left_screen::kScoreCal;
    host_.system.LoadScreen("MainMenu");
}

host::HandlerTable ScoreCal::Handlers() {
    return {{"Btn_0", [this] { Btn_0(); }},           {"Btn_1", [this] { Btn_1(); }},
            {"Btn_2", [this] { Btn_2(); }},           {"Btn_3", [this] { Btn_3(); }},
            {"Btn_4", [this] { Btn_4(); }},           {"Btn_5", [this] { Btn_5(); }},
            {"Btn_6", [this] { Btn_6(); }},           {"Btn_7", [this] { Btn_7(); }},
            {"Btn_8", [this] { Btn_8(); }},           {"Btn_9", [this] { Btn_9(); }},
            {"Btn_Strike", [this] { Btn_Strike(); }}, {"Btn_Spare", [this] { Btn_Spare(); }},
            {"Btn_Next", [this] { Btn_Next(); }},     {"Btn_Back", [this] { Btn_Back(); }},
            {"ResetBtn", [this] { ResetBtn(); }},     {"MenuBtnClk", [this] { MenuBtnClk(); }}};
}

void ScoreCal::Setup() {
    FrameScore.fill(0);
    for (int i = 0; i < kCells; ++i)
        Frame[i] = host_.ui.FindByTag(kCellTags[i]);
    for (int i = 0; i < kButtons; ++i)
        Btn[i] = host_.ui.FindByTag(kButtonTags[i]);
    Score = host_.ui.FindByTag("Score");
    for (int f = 0; f < kFrames; ++f)
        Total[f] = host_.ui.FindByTag("Total" + std::to_string(f + 1));
    for (const host::Element cell : Frame)
        host_.ui.SetText(cell, "");

    interstitial = host_.ads.CreateInterstitial(host::settings::kInterstitialUnitId);
    interstitial->Load();
}

void ScoreCal::Update() {
    if (host_.input.HasBackKey() && host_.input.BackKeyHeld()) MenuBtnClk();
    ReadKeys();
    Keypad();
    ShowSheet();
}

void ScoreCal::Enter(int pins) {
    // Entering never moves on: the player presses Next.
    FrameScore[GameRound] = pins;
    Entered[GameRound] = true;
}

void ScoreCal::Btn_Spare() {
    // Offered only on a second roll; a first roll has no pins before it to make up.
    if (GameRound < 1) return;
    Enter(10 - FrameScore[GameRound - 1]);
}

void ScoreCal::Btn_Next() {
    // Next takes what the roll shows, the placeholder's 0 too.
    Entered[GameRound] = true;
    if (GameRound <= 20) {
        GameRound += GameRound % 2 == 0 && FrameScore[GameRound] == 10 ? 2 : 1;
        if (GameRound < 19) return;
    }
    // The tenth frame: an open frame has no third roll, and a spare only one more. A frame that
    // is neither strike nor spare is open, also when moving back left it more than ten pins.
    const int s = FrameScore[18] + FrameScore[19];
    if (FrameScore[18] != 10 && s != 10) {
        GameRound = 19;
    } else if (GameRound < 20) {
        return;
    } else if (s == 10 && FrameScore[18] != 10) {
        GameRound = 20;
    }
}

void ScoreCal::Btn_Back() {
    if (GameRound < 1) return;
    if (GameRound % 2 == 1)
        GameRound -= 1;
    else
        GameRound -= FrameScore[GameRound - 2] == 10 ? 2 : 1;  // a strike frame has no 2nd roll
}

void ScoreCal::ResetBtn() {
    host_.system.LoadScreen("ScoreCal");
}

void ScoreCal::ReadKeys() {
    // Only what the keypad offers now: the keyboard is a quicker hand on the same buttons.
    auto offered = [this](int button) { return host_.ui.IsActive(Btn[button]); };
    for (const char key : host_.input.KeysTyped()) {
        if (key >= '0' && key <= '9' && offered(key - '0')) {
            Enter(key - '0');
        } else if (key == '-' && offered(0)) {
            Enter(0);  // a miss, as paper sheets write it
        } else if ((key == 'x' || key == 'X') && offered(kStrikeButton)) {
            Btn_Strike();
        } else if (key == '/' && offered(kSpareButton)) {
            Btn_Spare();
        } else if (key == '\n' || key == '\b') {
            if (key == '\n')
                Btn_Next();
            else
                Btn_Back();
            Keypad();  // the keys typed after it in the same frame meet the new roll's keypad
        }
    }
}

void ScoreCal::Keypad() {
    const int g = GameRound;
    if (g % 2 == 0) {
        for (int i = 0; i < kButtons; ++i)
            host_.ui.SetActive(Btn[i], i != kSpareButton);
        return;
    }
    // A second roll offers the spare and the counts that fit on the pins left; the counts that
    // fit keep what the last first roll showed.
    const int b = FrameScore[g - 1];
    for (int i = 0; i < kButtons; ++i) {
        if (i == kSpareButton)
            host_.ui.SetActive(Btn[i], b != 10);
        else if (i + b > 9)
            host_.ui.SetActive(Btn[i], false);
    }
}

rules::ScoreSheet ScoreCal::Sheet() const {
    // The game's path from its first roll to the one being edited, that one only once it is
    // entered; a complete game ends by itself at its last roll.
    rules::ScoreSheet sheet;
    for (int g = 0; g < kRolls; g = rules::ScoreSheet::RollAfter(g, FrameScore[g])) {
        if (g == GameRound && !Entered[g]) break;
        sheet.Bowl(g, FrameScore[g]);
        if (g == GameRound || sheet.Over()) break;
    }
    return sheet;
}

void ScoreCal::ShowSheet() {
    // Everything shown comes from the sheet: the rolls after the one being edited (moved back
    // over) show nothing, and a frame's total waits for its bonus balls.
    const rules::ScoreSheet sheet = Sheet();
    const rules::ScoreMarks marks = sheet.Marks();
    const int current = rules::ScoreSheet::CellOfRoll(GameRound, FrameScore[18] == 10);
    for (int i = 0; i < kCells; ++i) {
        std::string text = marks[i];
        // The roll being typed in blue; strikes and spares in the accent, as on the game's sheet.
        host::Color colour = i == current                 ? host::kBlue
                             : text == "X" || text == "/" ? host::kAccent
                                                          : host::kBlack;
        if (i == current && !Entered[GameRound]) {
            text = "0";
            colour = kPlaceholder;
        }
        host_.ui.SetText(Frame[i], text);
        host_.ui.SetColor(Frame[i], colour);
    }
    CurrentScore = sheet.Score().CurrentScore;
    host_.ui.SetText(Score, std::to_string(CurrentScore));
    const auto totals = sheet.FrameTotals();
    for (int f = 0; f < kFrames; ++f)
        host_.ui.SetText(Total[f], totals[f] ? std::to_string(*totals[f]) : "");
}

}  // namespace vellary::calculator
