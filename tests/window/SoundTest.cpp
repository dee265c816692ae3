// The window's sound on the mixer's dummy driver: every source has its own channel, a muted
// source keeps playing, and without any audio device every call still works. The game reads its
// clips from the content root that VELLARY_CONTENT names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunCommand.h"
#include "TempDir.h"
#include "host/sdl/SdlAudio.h"

namespace vellary::app {
namespace {

constexpr host::Element kMusic{1001}, kPin{1002}, kSilent{1003};

host::SoundSource Sources(host::Element e) {
    if (e == kMusic) return {"Music", true, 0.5f};
    if (e == kPin) return {"PinSound", false, 1};
    return {};
}

TEST(Sound, MutedSourceKeepsPlayingAndUnmuteRestoresItsVolume) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::SdlAudio audio(VELLARY_SOURCE_DIR "/assets/sounds");
    ASSERT_TRUE(audio.HasDevice()) << "the dummy driver opens";
    audio.SetSourceLookup(Sources);
    audio.Play(kMusic);
    audio.Play(kPin);
    EXPECT_TRUE(audio.IsPlaying(kMusic));
    EXPECT_TRUE(audio.IsPlaying(kPin));
    EXPECT_EQ(audio.VolumeOf(kMusic), 64);  // the scene's 0.5

    audio.Mute(kMusic);
    EXPECT_TRUE(audio.IsPlaying(kMusic));
    EXPECT_EQ(audio.VolumeOf(kMusic), 0);
    EXPECT_EQ(audio.VolumeOf(kPin), 128) << "muting one source leaves the others";
    audio.Unmute(kMusic);
    EXPECT_EQ(audio.VolumeOf(kMusic), 64);

    // A source muted before it plays starts silent.
    audio.Mute(kPin);
    audio.Play(kPin);
    EXPECT_TRUE(audio.IsPlaying(kPin));
    EXPECT_EQ(audio.VolumeOf(kPin), 0);

    audio.Play(kSilent);  // no source: nothing, no error
    EXPECT_FALSE(audio.IsPlaying(kSilent));
}

TEST(Sound, SourcesOfElementsThatAreGoneStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::SdlAudio audio(VELLARY_SOURCE_DIR "/assets/sounds");
    bool musicAlive = true;
    audio.SetSourceLookup([&](host::Element e) {
        return e == kMusic && !musicAlive ? host::SoundSource{} : Sources(e);
    });
    audio.Play(kMusic);
    musicAlive = false;  // the screen that carried it was unloaded
    audio.StopOrphans();
    EXPECT_FALSE(audio.IsPlaying(kMusic));
}

TEST(Sound, WithoutAnAudioDeviceEverythingStillWorksSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    host::SdlAudio audio(VELLARY_SOURCE_DIR "/assets/sounds");
    EXPECT_FALSE(audio.HasDevice());
    audio.SetSourceLookup(Sources);
    audio.Play(kMusic);
    audio.Mute(kMusic);
    audio.Unmute(kMusic);
    EXPECT_FALSE(audio.IsPlaying(kMusic));
    unsetenv("SDL_AUDIODRIVER");
}

// A replayed roll under Xvfb with VELLARY_CONTENT naming a copy of the content: the pin's clip
// is looked for there, so a copy without it says so, and a copy with it plays silently on.
TEST(Sound, ClipsComeFromTheContentRootVellaryContentNames) {
    if (!testsupport::HasXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    namespace fs = std::filesystem;
    const testsupport::TempDir temp("content");
    fs::copy(VELLARY_SOURCE_DIR "/scenes", temp / "scenes", fs::copy_options::recursive);
    fs::create_directories(temp / "assets/sounds");
    const auto roll = [&]() {
        const std::string log = temp / "log.txt";
        const std::string command =
            "VELLARY_CONTENT=" + temp.Path() +
            " SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 720x1280x24\" " VELLARY_BINARY
            " view --spin 0.5 --direction 0.5 --power 0.5 --at 1.1 --screenshot " +
            (temp / "shot.png") + " >" + log + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string missing = roll();
    EXPECT_NE(missing.find("sound " + (temp / "assets/sounds/PinSound.ogg") + " not loaded"),
              std::string::npos)
        << missing;
    fs::copy(VELLARY_SOURCE_DIR "/assets/sounds/PinSound.ogg", temp / "assets/sounds/PinSound.ogg");
    const std::string found = roll();
    EXPECT_EQ(found.find("not loaded"), std::string::npos) << found;
}

}  // namespace
}  // namespace vellary::app
