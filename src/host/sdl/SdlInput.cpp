#include "host/sdl/SdlInput.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vellary::host {

namespace {

// The arrow keys are the D-pad on the keyboard: they move the focus ring.
constexpr std::pair<SDL_Keycode, PadButton> kArrowKeys[] = {{SDLK_UP, PadButton::Up},
                                                            {SDLK_DOWN, PadButton::Down},
                                                            {SDLK_LEFT, PadButton::Left},
                                                            {SDLK_RIGHT, PadButton::Right}};

}  // namespace

// Seeded from the running performance counter, so separate runs normally draw different sequences.
SdlInput::SdlInput()
    : random_(static_cast<std::mt19937::result_type>(SDL_GetPerformanceCounter())) {}

SdlInput::~SdlInput() {
    ClosePads();
}

// Emptying the maps makes a second call harmless: after an explicit call ahead of SDL's shutdown,
// the destructor finds nothing left to close. Forgetting the held sets as well keeps a closed pad
// from holding the back key down.
void SdlInput::ClosePads() {
    for (const auto& [id, pad] : pads_)
        if (pad) SDL_GameControllerClose(pad);
    pads_.clear();
    padBackHeld_.clear();
    padTrigger_.clear();
}

void SdlInput::PadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // A pad plugged in (or found at start): which is its device index.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) break;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same pad, so the extra handle is closed to balance the count
            // while the one in pads_ stays valid.
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);  // already open: SDL reports a pad once per open
                break;
            }
            pads_[id] = pad;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Pulled out (which is its instance id): whatever it held is let go.
            const SDL_JoystickID id = event.cdevice.which;
            const auto it = pads_.find(id);
            if (it != pads_.end()) {
                if (it->second) SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // Done even when the id has no entry in pads_, because button and trigger events are
            // tracked by id whether or not a pad was opened for it. A leftover id here would keep
            // the back key held with no release event to come.
            padBackHeld_.erase(id);
            padTrigger_.erase(id);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const SDL_JoystickID id = event.cbutton.which;
            std::optional<PadButton> button;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    button = PadButton::A;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    button = PadButton::B;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    button = PadButton::Start;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    button = PadButton::Up;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    button = PadButton::Down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    button = PadButton::Left;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    button = PadButton::Right;
                    break;
                default:
                    break;
            }
            if (!button) break;
            // B counts both as a press and as a hold. The set is keyed by pad, so with two pads
            // holding B the back key stays held until both let go; the frame flag catches a B that
            // goes down and up between two frames.
            if (*button == PadButton::B) {
                if (down) {
                    padBackHeld_.insert(id);
                    padBackPressedThisFrame_ = true;
                } else {
                    padBackHeld_.erase(id);
                }
            }
            if (down) padPressed_.push_back(*button);
            break;
        }
        // Two marks turn the analog trigger into single presses. A pull reading 9000, 17000,
        // 12000, 7000 adds one press at 17000, stays held at 12000 and lets go at 7000; the next
        // press needs 16000 or more again.
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) break;
            const SDL_JoystickID id = event.caxis.which;
            const bool held = padTrigger_.count(id) != 0;
            if (!held && event.caxis.value >= kTriggerPressed) {
                padTrigger_.insert(id);
                padPressed_.push_back(PadButton::RightTrigger);
            } else if (held && event.caxis.value < kTriggerReleased) {
                padTrigger_.erase(id);
            }
            break;
        }
        default:
            break;
    }
}

// Must run before the frame's events, since it wipes the flags and lists they fill. down_, x_, y_,
// finger_ and the held pad sets survive, as they describe states that outlast a frame.
void SdlInput::BeginFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (fixedDelta_ > 0) {
        // A fixed step wins over the clock. On the first wall-time frame there is no earlier
        // counter, so delta_ keeps its initial 1/60; later a stall of 2.5 s is reported as 0.1 s.
        delta_ = fixedDelta_;
    } else if (lastCounter_ != 0) {
        const double seconds = static_cast<double>(now - lastCounter_) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        delta_ = std::clamp(static_cast<float>(seconds), 0.0f, kMaxDeltaTime);
    }
    // Updated under a fixed step too, so going back to wall time measures one frame and not the
    // whole fixed stretch.
    lastCounter_ = now;
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    movedThisFrame_ = false;
    backPressedThisFrame_ = false;
    typed_.clear();
    padPressed_.clear();
    padBackPressedThisFrame_ = false;
}

// A press while already down is ignored, so the touch keeps its first position and begins once.
void SdlInput::Press(float x, float y) {
    if (down_) return;
    down_ = true;
    pressedThisFrame_ = true;
    x_ = x;
    y_ = y;
}

void SdlInput::MoveTo(float x, float y) {
    if (!down_) return;
    // Only a real change of position counts as movement; a motion event that maps to the same
    // canvas point leaves the phase Stationary.
    if (x != x_ || y != y_) movedThisFrame_ = true;
    x_ = x;
    y_ = y;
}

// Without a press before it a release does nothing, so a button let go whose press was ignored
// never produces an Ended.
void SdlInput::Release(float x, float y) {
    if (!down_) return;
    down_ = false;
    releasedThisFrame_ = true;
    x_ = x;
    y_ = y;
}

void SdlInput::HandleEvent(const SDL_Event& event, const Letterbox& box, int windowWidth,
                           int windowHeight) {
    float cx = 0, cy = 0;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches reach the game as finger events; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            box.ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                         windowHeight, cx, cy);
            if (event.type == SDL_MOUSEBUTTONDOWN && finger_ < 0) Press(cx, cy);
            if (event.type == SDL_MOUSEBUTTONUP && finger_ < 0) Release(cx, cy);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
            box.ToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                         windowHeight, cx, cy);
            MoveTo(cx, cy);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            box.ToCanvas(event.tfinger.x * static_cast<float>(windowWidth),
                         event.tfinger.y * static_cast<float>(windowHeight), windowHeight, cx, cy);
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN && !down_) {
                finger_ = id;
                Press(cx, cy);
            } else if (id == finger_ && event.type == SDL_FINGERMOTION) {
                MoveTo(cx, cy);
            } else if (id == finger_ && event.type == SDL_FINGERUP) {
                Release(cx, cy);
                finger_ = -1;
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                backPressedThisFrame_ = true;
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                typed_ += '\n';
            if (event.key.keysym.sym == SDLK_BACKSPACE) typed_ += '\b';
            // The arrow keys move the focus ring as the gamepad's D-pad does, Tab and Shift+Tab
            // through the buttons in reading order; Space or Enter then presses the button it is
            // on.
            for (const auto& [key, button] : kArrowKeys)
                if (event.key.keysym.sym == key) padPressed_.push_back(button);
            if (event.key.keysym.sym == SDLK_TAB)
                padPressed_.push_back((event.key.keysym.mod & KMOD_SHIFT) ? PadButton::Previous
                                                                          : PadButton::Next);
            break;
        case SDL_TEXTINPUT:
            typed_ += event.text.text;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            PadEvent(event);
            break;
        default:
            break;
    }
}

// Call once after the frame's last event. The back key combines the keyboard state as it is now
// with this frame's press flags, so an Escape tapped and released between two frames still reads
// as held for one frame.
void SdlInput::EndEvents() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    backHeld_ = keys[SDL_SCANCODE_ESCAPE] || keys[SDL_SCANCODE_AC_BACK] || backPressedThisFrame_ ||
                !padBackHeld_.empty() || padBackPressedThisFrame_;

    touch_.x = x_;
    touch_.y = y_;
    // A tap within one frame is spread over two: frame 1 shows Began and sets endPending_, frame 2
    // shows Ended here, and frame 3 shows no touch if nothing new came.
    if (endPending_) {
        // The press and its release came in the same frame: the game saw Began, now Ended.
        endPending_ = false;
        touchShown_ = true;
        touch_.phase = TouchPhase::Ended;
        if (down_) touch_.phase = TouchPhase::Began;  // pressed again already
        return;
    }
    // The press is tested before the release, so a tap that did both starts with Began. The later
    // branches can then assume that no press happened this frame.
    if (pressedThisFrame_) {
        touchShown_ = true;
        touch_.phase = TouchPhase::Began;
        if (!down_) endPending_ = true;
    } else if (releasedThisFrame_) {
        touchShown_ = true;
        touch_.phase = TouchPhase::Ended;
    } else if (down_) {
        touchShown_ = true;
        touch_.phase = movedThisFrame_ ? TouchPhase::Moved : TouchPhase::Stationary;
    } else {
        touchShown_ = false;
    }
}

int SdlInput::TouchCount() const {
    return touchShown_ ? 1 : 0;
}

// There is one touch, so the index is ignored. After it ends touch_ keeps its last values;
// TouchCount tells whether they apply to this frame.
Touch SdlInput::GetTouch(int) const {
    return touch_;
}

RuntimePlatform SdlInput::Platform() const {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::Desktop;
#endif
}

// Scales a draw from 0 up to 1 onto the range: lo 2, hi 5 and a draw of 0.5 give 3.5. Equal bounds
// return lo.
float SdlInput::Random(float lo, float hi) {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return lo + (hi - lo) * dist(random_);
}

}  // namespace vellary::host
