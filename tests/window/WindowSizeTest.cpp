// The window's layout follows its real size, on a display of the test's own with no window
// manager: full screen (F11) really fills the display and comes back, and a resize made from
// outside (as a window manager or the player's drag would) reaches the layout. The real size is
// the X server's, asked directly; SDL's own size follows the requests, granted or not.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/sdl/SdlWindow.h"

namespace vellary::host {
namespace {

// An X server of the test's own, without a window manager, for as long as the object lives.
class OwnDisplay {
  public:
    OwnDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1400x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~OwnDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

struct RealSize {
    int width = 0, height = 0;
    friend bool operator==(const RealSize&, const RealSize&) = default;
};

std::ostream& operator<<(std::ostream& out, const RealSize& s) {
    return out << s.width << "x" << s.height;
}

RealSize XSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes;
    XSync(info.info.x11.display, False);
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {};
    return {attributes.width, attributes.height};
}

RealSize Laid(const SdlWindow& window) {
    RealSize s;
    window.WindowSize(s.width, s.height);
    return s;
}

// The window's events for a while, as the frame loop hands them on.
void Events(SdlWindow& window) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            window.HandleEvent(event);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(WindowSize, TheLayoutFollowsTheRealSizeWithoutAWindowManager) {
    OwnDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.Open({}, error)) << error;
    Events(window);
    const RealSize opened = XSize(window.Handle());
    ASSERT_GT(opened.width, 0);
    EXPECT_EQ(Laid(window), opened);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    window.HandleEvent(f11);
    Events(window);
    EXPECT_EQ(XSize(window.Handle()), (RealSize{1280, 1400})) << "full screen fills the display";
    EXPECT_EQ(Laid(window), XSize(window.Handle()));

    window.HandleEvent(f11);
    Events(window);
    EXPECT_EQ(XSize(window.Handle()), opened) << "and gives the window its size back";
    EXPECT_EQ(Laid(window), opened);

    // A resize from outside: the server's own.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window.Handle(), &info));
    XResizeWindow(info.info.x11.display, info.info.x11.window, 900, 700);
    XFlush(info.info.x11.display);
    Events(window);
    EXPECT_EQ(XSize(window.Handle()), (RealSize{900, 700}));
    EXPECT_EQ(Laid(window), (RealSize{900, 700}));
}

}  // namespace
}  // namespace vellary::host
