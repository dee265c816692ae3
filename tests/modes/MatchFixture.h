#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "modes/AIPlay.h"
#include "modes/DualPlay.h"

namespace vellary::modes {

// A match screen on the headless host.
class MatchFixture : public PlayScreenFixture {
  protected:
    MatchFixture() : PlayScreenFixture("match") {}

    // The screen opened by a player who has seen the tutorial (a first visit shows it over the
    // match; FirstVisitTest has that).
    void Open(const std::string& screen) {
        if (!Has("/Initial.txt")) Write("/Initial.txt", "0");
        PlayScreenFixture::Open(screen);
    }

    MatchScreen& Screen() { return *dynamic_cast<MatchScreen*>(G().Game().Controller()); }
    AIPlay& Ai() { return *dynamic_cast<AIPlay*>(G().Game().Controller()); }
    DualPlay& Dual() { return *dynamic_cast<DualPlay*>(G().Game().Controller()); }
    lane::ThrowController& Throw() override { return Screen().Throw(); }
    rules::MatchRecord Record() { return Screen().Game().Record(); }
    // Player p's sheet made of these balls, each its own pins, in the order they are bowled.
    void Bowled(int p, const std::vector<int>& balls) {
        rules::ScoreSheet& sheet = Screen().Game().Sheets[static_cast<std::size_t>(p)];
        sheet.Clear();
        for (int pins : balls)
            sheet.Bowl(sheet.NextRound(), pins);
    }
    int StandingPins() {
        int standing = 0;
        for (const host::Element pin : Screen().GetLane().Pin)
            if (G().Game().Physics().IsActive(pin)) ++standing;
        return standing;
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
};

}  // namespace vellary::modes
