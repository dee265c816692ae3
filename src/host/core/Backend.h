#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/Input.h"

namespace vellary::host {

class PhysicsScene;
class UiTree;

// What differs between the window and the headless host. The frame loop (Game) owns the
// shared services and asks the backend only for input, sound and drawing.
//   headless: scripted input, recorded sounds, no drawing
//   window:   SDL2 events, SDL2_mixer, OpenGL ES 3 renderer
class Backend {
  public:
    virtual ~Backend() = default;
    virtual Input& GetInput() = 0;
    virtual Audio& GetAudio() = 0;
    // Reads the platform's events for the coming frame and sets its delta time. False when
    // the player closed the window.
    virtual bool BeginFrame() = 0;
    virtual void Draw(const PhysicsScene& scene, const UiTree& ui) = 0;
    // System requests the game made that only the platform can carry out.
    // True when the platform took the address to open.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The addresses it took that it then failed to open (its opener ended in failure), each
    // once; read as each frame begins.
    virtual std::vector<std::string> TakeFailedUrls() { return {}; }
    // True when the platform took the text for its clipboard.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // How the last write it took ended, once it knows, said once (see System); read each frame.
    virtual std::optional<bool> TakeClipboardOutcome() = 0;
    virtual void KeepAwake(bool awake) = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    // The calendar day, "YYYY-MM-DD"; "" for the machine's local date.
    virtual std::string Today() const { return ""; }
};

}  // namespace vellary::host
