#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/System.h"

namespace vellary::host {

// The screen and system requests of the game, kept as state the frame loop acts on: the
// screen to load at the end of the frame, the quit flag, the URLs opened. Requests only the
// platform can carry out (keep awake, resolution, opening a URL) are also passed to the hooks.
// The machine's local date, "YYYY-MM-DD".
std::string LocalDate();

class SystemState : public System {
  public:
    struct Hooks {
        std::function<void(bool)> keepAwake;
        std::function<void(int, int, bool)> setResolution;
        // True when the platform opened the address; without the hook every address opens.
        std::function<bool(const std::string&)> openUrl;
        // Whether a screen is built; without it every screen counts as built.
        std::function<bool(const std::string&)> hasScreen;
        // True when the platform took the text; without the hook it is only kept here.
        std::function<bool(const std::string&)> setClipboardText;
        // The calendar day; without it the machine's local date.
        std::function<std::string()> today;
        // The addresses the platform failed to open after it took them; without it none.
        std::function<std::vector<std::string>()> failedUrls;
        // How the platform's last clipboard write ended, once it knows; without it, as soon as
        // it was taken.
        std::function<std::optional<bool>()> clipboardOutcome;
    };

    explicit SystemState(std::string dataDirectory = "", Hooks hooks = {});

    void KeepAwake(bool awake) override;
    void SetResolution(int width, int height, bool fullScreen) override;
    // The last request of a frame wins.
    void LoadScreen(const std::string& name) override { pendingScreen_ = name; }
    void PushScreen(const std::string& name, std::any argument = {}) override;
    void PopScreen() override { pendingPop_ = true; }
    bool HasScreen(const std::string& name) const override;
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> TakeFailedUrls() override;
    bool SetClipboardText(const std::string& text) override;
    std::optional<bool> TakeClipboardOutcome() override;
    void Quit() override { quit_ = true; }
    std::string DataDirectory() const override { return dataDirectory_; }
    std::string Today() const override;

    // --- Host side ------------------------------------------------------------------------
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The screen asked for during the frame; taking it clears the request.
    std::optional<std::string> TakePendingScreen();
    const std::optional<std::string>& PendingScreen() const { return pendingScreen_; }
    // A screen to push over the current one, asked for during the frame, with its argument;
    // taking it clears the request.
    struct Push {
        std::string name;
        std::any argument;
    };
    std::optional<Push> TakePendingPush();
    // Whether the screen on top asked to go during the frame; taking it clears the request.
    bool TakePendingPop();
    bool QuitRequested() const { return quit_; }
    bool KeepingAwake() const { return keepAwake_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool FullScreen() const { return fullScreen_; }
    // Every address the game asked to open, opened or not.
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    // The last text the game put on the clipboard ("" before any).
    const std::string& ClipboardText() const { return clipboard_; }

  private:
    std::string dataDirectory_;
    Hooks hooks_;
    std::optional<std::string> pendingScreen_;
    std::optional<Push> pendingPush_;
    bool pendingPop_ = false;
    bool quit_ = false;
    bool keepAwake_ = false;
    int width_ = 0, height_ = 0;  // 0 until a screen sets it
    bool fullScreen_ = false;
    std::vector<std::string> urls_;
    std::string clipboard_;
    std::optional<bool> copied_;  // the last write's end, without the platform's hook
};

}  // namespace vellary::host
