#include "host/sdl/SdlWindow.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace vellary::host {

// The context goes before the window it was made for, and the video subsystem last. The null
// checks cover an Open that stopped halfway.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // Without a desktop SDL falls back to drawing nowhere; a player would see nothing at all.
    // Only a driver asked for by name (SDL_VIDEODRIVER) may be one without a screen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (options.visible && !SDL_getenv("SDL_VIDEODRIVER") &&
        (driver == "offscreen" || driver == "dummy")) {
        error =
            "no display to open a window on (start it from a desktop session, or run "
            "vellary --headless)";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The canvas has its own depth and multisampled buffers; the window needs neither.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // Portrait, about 85 % of the display's height, never wider than the display.
    int height = kCanvasHeight, width = kCanvasWidth;
    SDL_Rect usable;
    if (!options.canvasSized && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = static_cast<int>(std::lround(usable.h * options.displayFraction));
        width = height * kCanvasWidth / kCanvasHeight;
        if (width > usable.w) {
            width = usable.w;
            height = width * kCanvasHeight / kCanvasWidth;
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Vellary Bowling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kCanvasWidth / 4, kCanvasHeight / 4);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_GetWindowSize(window_, &width_, &height_);
    return true;
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event.window.data1 > 0 && event.window.data2 > 0) {
        width_ = event.window.data1;
        height_ = event.window.data2;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
        !event.key.repeat)
        ToggleFullScreen();
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    // Drawable pixels per window coordinate, as SDL has them (high-DPI), on the real size.
    int sdlW = 0, sdlH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(window_, &sdlW, &sdlH);
    SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    width = sdlW > 0 ? static_cast<int>(std::lround(static_cast<double>(width_) * drawW / sdlW))
                     : width_;
    height = sdlH > 0 ? static_cast<int>(std::lround(static_cast<double>(height_) * drawH / sdlH))
                      : height_;
}

void SdlWindow::WindowSize(int& width, int& height) const {
    width = width_;
    height = height_;
}

Letterbox SdlWindow::DrawableLetterbox() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return Letterbox::Fit(w, h);
}

// The letterbox for mouse and finger positions, which arrive in window coordinates. On a high-DPI
// display the drawable one has larger numbers and would map them to the wrong canvas point.
Letterbox SdlWindow::WindowLetterbox() const {
    int w = 0, h = 0;
    WindowSize(w, h);
    return Letterbox::Fit(w, h);
}

void SdlWindow::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (on) {
        SDL_Rect display;
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        windowed_.w = width_;
        windowed_.h = height_;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullScreen_ = on;
}

void SdlWindow::ToggleFullScreen() {
    SetFullScreen(!fullScreen_);
}

double SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL reports 0 for an unknown rate; that and anything else below 24 falls back to 60.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 24)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::Swap() const {
    SDL_GL_SwapWindow(window_);
}

}  // namespace vellary::host
