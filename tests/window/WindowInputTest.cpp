// The window's touch: where a click lands on the canvas through the letterbox, and which phase
// the game reads in each frame, and the keys typed.

#include <gtest/gtest.h>

#include <cstdio>

#include "host/sdl/Letterbox.h"
#include "host/sdl/SdlInput.h"

namespace vellary::app {
namespace {

// Each row pairs a window size with the box expected for the 720 × 1280 canvas. The smaller of the
// two side ratios sets the scale, and the spare length is split evenly: a width of 1000 leaves 280
// over, so x is 140.
TEST(Letterbox, KeepsTheCanvasAspectInAnyWindow) {
    struct Case {
        int w, h;
        host::Letterbox expected;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280, 1.0f}},     // exact
        {1000, 1280, {140, 0, 720, 1280, 1.0f}},  // too wide: bars left and right
        {720, 1600, {0, 160, 720, 1280, 1.0f}},   // too tall: bars above and below
        {360, 640, {0, 0, 360, 640, 0.5f}},       // half size
    };
    for (const auto& c : cases) {
        const host::Letterbox box = host::Letterbox::Fit(c.w, c.h);
        // The window size is streamed into each check because all rows share these lines, and a
        // failure would not otherwise say which row it came from.
        EXPECT_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.scale, c.expected.scale) << c.w << "x" << c.h;
    }
}

// Window y grows downwards and canvas y upwards, so the window's height is passed with the point
// to flip it. With scale 0.5 and the box at x 320, window (680, 0) becomes (680 - 320) / 0.5 = 720
// and (640 - 0) / 0.5 = 1280.
TEST(Letterbox, MapsWindowPointsToCanvasPixelsFromTheBottomLeft) {
    // A 1000 × 640 window shows the canvas at half size, 320 px from the left edge.
    const host::Letterbox box = host::Letterbox::Fit(1000, 640);
    float x = 0, y = 0;
    box.ToCanvas(320, 640, 640, x, y);  // the canvas' bottom-left corner
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    box.ToCanvas(680, 0, 640, x, y);  // its top-right corner
    EXPECT_FLOAT_EQ(x, 720);
    EXPECT_FLOAT_EQ(y, 1280);
    // A point on a bar is not clamped to the canvas edge: (100 - 320) / 0.5 is -440, which tells
    // the caller it missed.
    box.ToCanvas(100, 320, 640, x, y);  // on the left bar: outside the canvas
    EXPECT_LT(x, 0);
}

class TouchPhases : public ::testing::Test {
  protected:
    // One frame with the given events, as the backend runs it.
    void Frame(std::initializer_list<SDL_Event> events) {
        // Tests read the input only after EndEvents, when the whole batch is in. An empty list
        // still runs a full frame, which is how the tests let one pass without events.
        input.BeginFrame();
        for (const SDL_Event& e : events)
            input.HandleEvent(e, box, 720, 1280);
        input.EndEvents();
    }
    // The position is in window pixels from the top left. The default which of 0 stands for an
    // ordinary mouse, not the id SDL gives to mouse events made from touches.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // No button state is filled in, so a Moved phase has to come from a press the input remembers,
    // not from the motion event itself.
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    host::TouchPhase Phase() const { return input.GetTouch(0).phase; }

    // gtest builds a new fixture for each test, so held keys and touches carry over between the
    // frames of one test but not between tests.
    host::SdlInput input;
    // The window is exactly the canvas size, so the scale is 1 and only y changes: window y 1180
    // becomes 1280 - 1180 = 100.
    host::Letterbox box = host::Letterbox::Fit(720, 1280);
};

TEST_F(TouchPhases, PressHoldMoveRelease) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 100, 1180)});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(Phase(), host::TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.GetTouch(0).x, 100);
    EXPECT_FLOAT_EQ(input.GetTouch(0).y, 100);  // 100 px above the bottom edge
    Frame({});
    EXPECT_EQ(Phase(), host::TouchPhase::Stationary);
    Frame({Motion(120, 1180)});
    EXPECT_EQ(Phase(), host::TouchPhase::Moved);
    // The release lies at 130 while the last motion was at 120, so the x check below proves that
    // the release updates the position too.
    Frame({Button(SDL_MOUSEBUTTONUP, 130, 1180)});
    EXPECT_EQ(Phase(), host::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(input.GetTouch(0).x, 130);
    // An ended touch is still counted in the frame that reports Ended, and is gone only in the
    // next one.
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
}

// Both events arrive before the game can read anything, so the release has to wait a frame. The
// second, empty frame must report Ended without any new event.
TEST_F(TouchPhases, AQuickClickInOneFrameIsStillSeenBeganThenEnded) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 10, 10), Button(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_EQ(Phase(), host::TouchPhase::Began);
    Frame({});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(Phase(), host::TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
}

// SDL can send a mouse event as well for a finger's touch, marked with SDL_TOUCH_MOUSEID. Counting
// it would turn one finger into two presses.
TEST_F(TouchPhases, MouseCopiesOfTouchesAreNotASecondPress) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(TouchPhases, AnEscapeTapShorterThanAFrameIsHeldForThatFrame) {
    SDL_Event down{}, up{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Frame({down, up});
    EXPECT_TRUE(input.BackKeyHeld());
    Frame({});
    EXPECT_FALSE(input.BackKeyHeld());
}

// Characters come as text events, but Enter and Backspace come as key presses, and both kinds must
// join one string in arrival order. Backspace is passed on as \b and does not remove the "x"
// before it.
TEST_F(TouchPhases, TypedTextEnterAndBackspaceReachTheFrameInOrder) {
    auto text = [](const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
        return e;
    };
    auto key = [](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    };
    Frame({text("7"), key(SDLK_RETURN), text("x"), key(SDLK_BACKSPACE), key(SDLK_KP_ENTER)});
    EXPECT_EQ(input.KeysTyped(), "7\nx\b\n");
    Frame({});
    EXPECT_EQ(input.KeysTyped(), "") << "each key is read in one frame only";
}

SDL_Event PadButtonEvent(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 1) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event PadTrigger(Sint16 value, SDL_JoystickID pad = 1) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = value;
    return e;
}

// For a removal, which is the pad's instance id, the same id its button and axis events carry, so
// the held state can be matched to it.
SDL_Event PadRemoved(SDL_JoystickID pad = 1) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

using Pad = std::vector<host::PadButton>;

// B counts twice, as a pad press and as the back key. Y is sent too but is missing from the
// expected list, so a button without a mapping must add nothing.
TEST_F(TouchPhases, APadsPressesReachOneFrameAndItsBIsTheBackKey) {
    Frame({PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
           PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
           PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
           PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
           PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y)});
    EXPECT_EQ(input.PadPressed(), (Pad{host::PadButton::A, host::PadButton::B, host::PadButton::Up,
                                       host::PadButton::Start}));
    EXPECT_TRUE(input.BackKeyHeld());
    Frame({});
    EXPECT_TRUE(input.PadPressed().empty()) << "a press is read in one frame only";
    EXPECT_TRUE(input.BackKeyHeld()) << "B is held until it is let go";
    Frame({PadButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_FALSE(input.BackKeyHeld());
    // A tap shorter than a frame is still held for that frame, as Escape is.
    Frame({PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
           PadButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_TRUE(input.BackKeyHeld());
}

// The arrow keys and Tab are the D-pad on the keyboard: they move the focus ring.
// The arrow keys are the D-pad; Tab and Shift+Tab step the ring through the buttons.
TEST_F(TouchPhases, TheArrowKeysAreTheDPadAndTabStepsTheRing) {
    auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    Frame({key(SDLK_UP), key(SDLK_DOWN), key(SDLK_LEFT), key(SDLK_RIGHT), key(SDLK_TAB),
           key(SDLK_TAB, KMOD_LSHIFT), key(SDLK_a)});
    EXPECT_EQ(input.PadPressed(),
              (Pad{host::PadButton::Up, host::PadButton::Down, host::PadButton::Left,
                   host::PadButton::Right, host::PadButton::Next, host::PadButton::Previous}));
    Frame({});
    EXPECT_TRUE(input.PadPressed().empty());
}

TEST_F(TouchPhases, TheTriggerPressesOnceAndAPulledOutPadLetsGoOfWhatItHeld) {
    Frame({PadTrigger(20000)});
    EXPECT_EQ(input.PadPressed(), Pad{host::PadButton::RightTrigger});
    // Resting half down, or pressed further, it is the same press.
    Frame({PadTrigger(12000), PadTrigger(32767)});
    EXPECT_TRUE(input.PadPressed().empty());
    // 12000 kept the trigger held, but 4000 lets it go, so the release point lies between them.
    // The gap keeps a wavering finger from pressing again and again.
    Frame({PadTrigger(4000)});
    Frame({PadTrigger(20000)});
    EXPECT_EQ(input.PadPressed(), Pad{host::PadButton::RightTrigger}) << "let go, then again";

    // Pulled out mid-throw with B and the trigger held: nothing stays held, and the pad's (or
    // another pad's) next presses count.
    Frame({PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)});
    Frame({PadRemoved()});
    EXPECT_FALSE(input.BackKeyHeld());
    EXPECT_TRUE(input.PadPressed().empty());
    Frame({PadTrigger(20000, 2)});
    EXPECT_EQ(input.PadPressed(), Pad{host::PadButton::RightTrigger});
    // Pad 2 has not let its trigger go, yet pad 1's pull counts as new, so held triggers must be
    // tracked for each pad.
    Frame({PadTrigger(20000, 1)});
    EXPECT_EQ(input.PadPressed(), Pad{host::PadButton::RightTrigger}) << "plugged in again";
}

TEST(SdlInput, DesktopLendsEscapeToTheBackKey) {
    host::SdlInput input;
    EXPECT_TRUE(input.HasBackKey());
    EXPECT_EQ(input.Platform(), host::RuntimePlatform::Desktop);
    EXPECT_EQ(input.ScreenHeight(), 1280);
    // The fixed step is set before BeginFrame, and DeltaTime is read after it.
    input.SetFixedDeltaTime(0.02f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.DeltaTime(), 0.02f);
    for (int i = 0; i < 100; ++i) {
        const float r = input.Random(-1, 2);
        ASSERT_GE(r, -1);
        ASSERT_LE(r, 2);
    }
}

}  // namespace
}  // namespace vellary::app
