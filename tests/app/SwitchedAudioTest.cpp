// The settings' two switches between the screens and the platform's sound: what a source of a
// kind switched off does (plays muted), what switching does to sources already sounding, and
// that a screen's own mute outlasts a switch turned back on.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HeadlessGame.h"
#include "app/SwitchedAudio.h"
#include "host/headless/RecordingAudio.h"

namespace vellary::app {
namespace {

constexpr host::Element kMusic{1}, kPins{2};

// Whether the platform sounds the source now: played, and not muted since.
bool Heard(const host::RecordingAudio& platform, host::Element e) {
    return testsupport::Heard(platform,
                              [e](const host::SoundEvent& ev) { return ev.element == e; });
}

struct Switched : ::testing::Test {
    Switched() {
        platform.SetClipLookup([](host::Element e) { return e == kMusic ? "Music" : "Pins"; });
    }
    bool Heard(host::Element e) const { return app::Heard(platform, e); }

    host::RecordingAudio platform;
    screens::AppContext app;
    SwitchedAudio audio{platform, app, [](host::Element e) { return e == kMusic; }};
};

TEST_F(Switched, WithBothOnEveryCallGoesThroughAsItCame) {
    audio.Mute(kPins);
    audio.Play(kPins);
    audio.Unmute(kPins);
    audio.Play(kMusic);
    audio.ApplySwitches();
    std::string calls;
    for (const host::SoundEvent& ev : platform.Events())
        calls += ev.clip + " " + ev.action + ";";
    EXPECT_EQ(calls, "Pins mute;Pins play;Pins unmute;Music play;");
}

TEST_F(Switched, ASourceOfAKindSwitchedOffIsNotHeardAndTheOtherKindIs) {
    struct Case {
        const char* name;
        bool soundOn, musicOn;
    };
    for (const Case c : {Case{"sound off", false, true}, Case{"music off", true, false},
                         Case{"both off", false, false}}) {
        SCOPED_TRACE(c.name);
        host::RecordingAudio sound;
        sound.SetClipLookup([](host::Element) { return "clip"; });
        screens::AppContext switches;
        switches.SoundOn = c.soundOn;
        switches.MusicOn = c.musicOn;
        SwitchedAudio a{sound, switches, [](host::Element e) { return e == kMusic; }};
        a.ApplySwitches();
        a.Play(kPins);
        a.Unmute(kPins);  // the screen's unmute does not beat the switch
        a.Play(kMusic);
        EXPECT_EQ(app::Heard(sound, kPins), c.soundOn);
        EXPECT_EQ(app::Heard(sound, kMusic), c.musicOn);
    }
}

TEST_F(Switched, SwitchingReachesTheSourcesAlreadySoundingAndKeepsTheScreensOwnMute) {
    audio.Play(kMusic);
    audio.Play(kPins);
    app.MusicOn = false;
    audio.ApplySwitches();
    EXPECT_FALSE(Heard(kMusic)) << "the music goes quiet at once";
    EXPECT_TRUE(Heard(kPins));
    app.MusicOn = true;
    audio.ApplySwitches();
    EXPECT_TRUE(Heard(kMusic)) << "and comes back from where it is";

    audio.Mute(kMusic);  // the screen's own pause of the music
    app.MusicOn = false;
    audio.ApplySwitches();
    app.MusicOn = true;
    audio.ApplySwitches();
    EXPECT_FALSE(Heard(kMusic)) << "switching on does not undo the screen's mute";
    audio.Unmute(kMusic);
    EXPECT_TRUE(Heard(kMusic));
}

}  // namespace
}  // namespace vellary::app
