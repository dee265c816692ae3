#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HeadlessGame.h"
#include "TempDir.h"
#include "lane/ThrowController.h"
#include "screens/AdSlots.h"
#include "screens/InitialCheck.h"

namespace vellary::modes {

// A play screen on the headless host, its saved state in a folder the test fills before the
// screen opens and reads afterwards. Each opening is a game of its own: InitialCheck and the
// advert slots start clean.
class PlayScreenFixture : public ::testing::Test {
  protected:
    explicit PlayScreenFixture(const std::string& tag) : dir_(tag) {}

    std::filesystem::path Data() const { return std::filesystem::path(dir_.Path()) / "data"; }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(Data());
        std::ofstream(Data() / name.substr(1), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Data() / name.substr(1), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Has(const std::string& name) const {
        return std::filesystem::exists(Data() / name.substr(1));
    }

    // Opens the screen (again: a fresh headless game on the same data folder).
    void Open(const std::string& screen) {
        game_.reset();
        app::GameOptions options;
        options.firstScreen = screen;
        options.dataDirectory = Data().string();
        game_ = std::make_unique<testsupport::HeadlessGame>(std::move(options));
        ASSERT_TRUE(game_->Started()) << game_->Game().LastError();
        game_->Frames(1);
    }

    testsupport::HeadlessGame& G() { return *game_; }
    host::UiTree& Ui() { return G().Game().Ui(); }
    host::Element Tag(const std::string& tag) { return Ui().FindByTag(tag); }
    bool Shown(const std::string& tag) { return Ui().IsShown(Tag(tag)); }
    std::string Text(const std::string& tag) { return Ui().Text(Tag(tag)); }

    // The screen's throw controller.
    virtual lane::ThrowController& Throw() = 0;

    // A touch on the lane, well above the button band.
    void Tap() { G().Touch(360, 700); }
    // One roll of the player on turn with the meters stopped at these values: each is set just
    // before the touch that fixes it, so the frame's own swing never moves it.
    void Aim(float spin, float direction, float power) {
        Launch(spin, direction, power);
        G().Seconds(8.3f);
    }
    // The same three touches, the ball left rolling.
    void Launch(float spin, float direction, float power) {
        Throw().Spin = spin;
        Tap();
        Throw().Direction = direction;
        Tap();
        Throw().Power = power;
        Tap();
    }

  private:
    testsupport::TempDir dir_;
    std::unique_ptr<testsupport::HeadlessGame> game_;
};

}  // namespace vellary::modes
