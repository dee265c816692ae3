#pragma once

#include <SDL.h>

#include <string>

#include "host/sdl/Letterbox.h"

namespace vellary::host {

struct WindowOptions {
    bool visible = true;
    bool vsync = true;
    // Fraction of the display's height the window opens at (the canvas keeps its aspect).
    float displayFraction = 0.85f;
    // Open at exactly 720 × 1280 (screenshots and the benchmark: the canvas copied 1:1).
    bool canvasSized = false;
    // Drawn at the screen's own pixels where they are finer than the window's units (a page on
    // a phone: the canvas element at the device's pixel ratio).
    bool highDensity = false;
};

// The SDL2 window with its OpenGL ES 3.0 context. The canvas is drawn off-screen and scaled
// into the window's letterbox, so the window may have any size; F11 toggles full screen.
//
// The size the picture is laid out for is the window's real one: as it opened, then as each
// size-changed event from the system says (a resize, full screen, another display). SDL's own
// size follows what was asked for, which a desktop without a window manager never grants.
// Full screen is the window itself, borderless and the size of its display, rather than a
// request to a window manager that may not be there.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with error set when no window or no ES 3 context can be had.
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* Handle() const { return window_; }
    // Drawable pixels (GL) and window coordinates (mouse events); the same unless high-DPI.
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    Letterbox DrawableLetterbox() const;
    Letterbox WindowLetterbox() const;

    // The window's own events: a size-changed event gives the window's real size, and F11
    // toggles full screen. The rest pass by.
    void HandleEvent(const SDL_Event& event);
    bool FullScreen() const { return fullScreen_; }

    void ToggleFullScreen();
    void SetFullScreen(bool on);
    void Swap() const;
    // Pictures per second the window's display shows; 60 when it does not say.
    double RefreshRate() const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullScreen_ = false;
    int width_ = 0, height_ = 0;  // the real size, in window coordinates
    SDL_Rect windowed_{};         // where the window was before full screen
};

}  // namespace vellary::host
