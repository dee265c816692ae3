#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "HeadlessGame.h"
#include "TempDir.h"
#include "kit/AdSlots.h"
#include "kit/InitialCheck.h"
#include "modes/AIPlay.h"
#include "modes/DualPlay.h"

namespace vellary::modes {

// A match screen on the headless host, its saved state in a folder the test fills before the
// screen opens and reads afterwards.
class MatchFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        kit::InitialCheck = 0;
        for (kit::AdSlot slot : kit::kAllAdSlots)
            kit::Interstitial(slot).reset();
    }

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
    MatchScreen& Screen() { return *dynamic_cast<MatchScreen*>(G().Game().Controller()); }
    AIPlay& Ai() { return *dynamic_cast<AIPlay*>(G().Game().Controller()); }
    DualPlay& Dual() { return *dynamic_cast<DualPlay*>(G().Game().Controller()); }
    lane::ThrowController& Throw() { return Screen().Throw(); }
    rules::MatchRecord& Record() { return Screen().Record; }
    host::UiTree& Ui() { return G().Game().Ui(); }
    host::Element Tag(const std::string& tag) { return Ui().FindByTag(tag); }
    bool Shown(const std::string& tag) { return Ui().IsShown(Tag(tag)); }
    std::string Text(const std::string& tag) { return Ui().Text(Tag(tag)); }
    int StandingPins() {
        int standing = 0;
        for (const host::Element pin : Screen().GetLane().Pin)
            if (G().Game().Physics().IsActive(pin)) ++standing;
        return standing;
    }

    // A touch on the lane, well above the button band.
    void Tap() { G().Touch(360, 700); }
    // One roll of the player on turn with the meters stopped at these values.
    void Aim(float spin, float direction, float power) {
        Throw().Spin = spin;
        Tap();
        Throw().Direction = direction;
        Tap();
        Throw().Power = power;
        Tap();
        G().Seconds(8.3f);
    }
    // Frames until the turn is the other player's (or the match is over); false when it takes
    // longer than a computer could.
    bool UntilTurnChanges(float seconds = 90) {
        const bool turn = Record().PlayOrder;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            if (Record().PlayOrder != turn || Throw().FireCnt >= 4) return true;
            G().Frames(1);
        }
        return false;
    }

  private:
    testsupport::TempDir dir_{"match"};
    std::unique_ptr<testsupport::HeadlessGame> game_;
};

}  // namespace vellary::modes
