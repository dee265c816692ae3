#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace vellary::host {

class System {
  public:
    virtual ~System() = default;
    virtual void KeepAwake(bool awake) = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    // The load happens at the end of the frame: the current screen and all it made are
    // destroyed, then the named screen is created and set up before its first frame.
    virtual void LoadScreen(const std::string& name) = 0;
    // At the end of the frame the named screen opens over the current one, handed the
    // argument (its controller's Opened). The screen under it stays as it stood: alive, not
    // updated, its world not advanced and not drawn, until the one on top is popped.
    virtual void PushScreen(const std::string& name, std::any argument = {}) = 0;
    // At the end of the frame the screen on top goes, with everything it made, and the one
    // under it runs on from where it stood. Nothing when no screen was pushed.
    virtual void PopScreen() = 0;
    // Whether a screen of this name is built and can be loaded (the menu tells a built screen
    // from one still to come).
    virtual bool HasScreen(const std::string& name) const = 0;
    // Hands the address to the system's browser or store app. False when the system has
    // nothing that opens it (a desktop without a browser opener); the game then shows the
    // address itself.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The addresses OpenUrl took that the system then failed to open (a desktop's opener that
    // ends in failure, as when no browser starts), each once since the last call. The game
    // shows them itself.
    virtual std::vector<std::string> TakeFailedUrls() { return {}; }
    // Puts the text on the system's clipboard. False when there is none to put it on.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // How the last write SetClipboardText took ended, once the system knows, said once: true when
    // the text is on the clipboard, false when the write failed. A browser answers a frame or more
    // later (it may refuse the page its clipboard); nothing until then.
    virtual std::optional<bool> TakeClipboardOutcome() { return true; }
    virtual void Quit() = 0;
    // The app's persistent data directory, without a trailing separator; file names that the
    // game appends begin with "/".
    virtual std::string DataDirectory() const = 0;
    // The day on the player's calendar, "YYYY-MM-DD" (a finished game's date in its history).
    virtual std::string Today() const = 0;
};

}  // namespace vellary::host
