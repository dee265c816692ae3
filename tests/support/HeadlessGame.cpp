#include "HeadlessGame.h"

#include <gtest/gtest.h>

namespace vellary::testsupport {

HeadlessGame::HeadlessGame(app::GameOptions options) : firstScreen_(options.firstScreen) {
    if (options.dataDirectory.empty()) options.dataDirectory = dir_ / "data";
    dataDirectory_ = options.dataDirectory;
    game_ = std::make_unique<app::GameLoop>(backend_, std::move(options));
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
    // The screen on top takes the touch: a pushed one's buttons, or the screen's own.
    const host::UiTree& ui = game_->PushedUi() ? *game_->PushedUi() : game_->Ui();
    const host::Element e = ui.FindButton(button);
    if (!e || !ui.IsShown(e)) {
        ADD_FAILURE() << "no shown button " << button << " on " << game_->ScreenName();
        return;
    }
    const host::UiElement& el = *ui.Get(e);
    Touch(el.pos.x, el.pos.y);
}

void HeadlessGame::Touch(float x, float y) {
    backend_.Script().Down(x, y);
    Frames(1);
    backend_.Script().Up();
    Frames(1);
}

bool Heard(const host::RecordingAudio& sound,
           const std::function<bool(const host::SoundEvent&)>& which) {
    bool playing = false, muted = false;
    for (const host::SoundEvent& ev : sound.Events()) {
        if (!which(ev)) continue;
        if (ev.action == "play") playing = true;
        muted = ev.action == "mute" ? true : ev.action == "unmute" ? false : muted;
    }
    return playing && !muted;
}

void HeadlessGame::Back() {
    backend_.Script().SetBackKey(true);
    Frames(1);
    backend_.Script().SetBackKey(false);
    Frames(1);
}

}  // namespace vellary::testsupport
