/*
 * Drives a real game on the headless backend: each input helper changes the scripted input, then
 * runs frames through Frames, which steps the backend before the game, so a press is seen by one
 * frame and its release by the next.
 */
#include "HeadlessGame.h"

#include <gtest/gtest.h>

namespace vellary::testsupport {

HeadlessGame::HeadlessGame(app::GameOptions options) : firstScreen_(options.firstScreen) {
    if (options.dataDirectory.empty()) options.dataDirectory = dir_ / "data";
    // Copied before the options are moved into the game below. dir_ is declared ahead of game_, so
    // the temporary directory is removed only after the game is destroyed.
    dataDirectory_ = options.dataDirectory;
    game_ = std::make_unique<app::Game>(backend_, std::move(options));
    backend_.Sound().SetClipLookup([this](host::Element e) { return game_->ClipOf(e); });
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        backend_.BeginFrame();
        game_->Frame();
    }
}

void HeadlessGame::Seconds(float seconds) {
    for (float t = 0; t < seconds; t += backend_.Script().DeltaTime())
        Frames(1);
}

void HeadlessGame::Press(const std::string& button) {
    const host::Element e = game_->Ui().FindButton(button);
    if (!e || !game_->Ui().IsShown(e)) {
        ADD_FAILURE() << "no shown button " << button << " on " << game_->ScreenName();
        return;
    }
    const host::UiElement& el = *game_->Ui().Get(e);
    Touch(el.pos.x, el.pos.y);
}

void HeadlessGame::Touch(float x, float y) {
    backend_.Script().Down(x, y);
    Frames(1);
    backend_.Script().Up();
    Frames(1);
}

void HeadlessGame::Back() {
    backend_.Script().SetBackKey(true);
    Frames(1);
    backend_.Script().SetBackKey(false);
    Frames(1);
}

}  // namespace vellary::testsupport
