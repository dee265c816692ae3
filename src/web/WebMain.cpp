// The page's entry: the game's own frame loop on the SDL backend, one frame each time the
// browser draws (a page may not loop by itself), with what a page adds around it:
//   storage: the data folder lives in memory and is copied to the page's storage at the end of
//            every frame that wrote to it (page-library.js), and when the page is hidden;
//   hidden:  a game under way is saved as leaving saves it (GameLoop::Hidden);
//   back:    the browser's back gesture is the game's back key; the menu's quit leaves the page;
//   share:   "Share with a Friend" opens the browser's share sheet where it has one;
//   copy:    the settings' Copy writes to the page's clipboard, and says "Copied" once the
//            browser has written it;
//   reading: window.vellary.dump() is the script runner's dump, window.vellary.ready is true
//            once the first frame is drawn.
// The backend and the game live on the heap for the page's whole life: main returns at once,
// and the browser calls Frame afterwards.

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/GameLoop.h"
#include "app/ScriptDump.h"
#include "app/WindowSound.h"
#include "host/sdl/SdlBackend.h"

// page-library.js
extern "C" {
void vellary_page_ready();
void vellary_page_store();
void vellary_page_leave();
int vellary_page_share(const char* subject, const char* text);
int vellary_page_copy(const char* text);
}

namespace {

using vellary::app::GameLoop;
using vellary::host::SdlBackend;

struct Page {
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<GameLoop> game;
    std::int64_t storedChanges = 0;
    bool drawn = false;
    bool left = false;
    // The browser's backs not yet pressed, and whether the frame before pressed one: each back
    // is held for one frame with a released frame after it, or two quick ones would read as one
    // held key.
    int backsWaiting = 0;
    bool backPressed = false;
    std::string dump;
    std::optional<bool> copied;  // how the page's last clipboard write ended, once it has
};

Page* page = nullptr;

// Copies the data folder to the page's storage when a frame or the hiding wrote to it.
void StoreChanges(Page& p) {
    const std::int64_t changes = p.game->FileChanges();
    if (changes == p.storedChanges || !p.game->DataFolderProblem().empty()) return;
    p.storedChanges = changes;
    vellary_page_store();
}

// The game's back key, down and up again before the frame reads its input.
void PressBack() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void Frame(void* arg) {
    Page& p = *static_cast<Page*>(arg);
    if (p.left) return;
    p.backPressed = p.backsWaiting > 0 && !p.backPressed;
    if (p.backPressed) {
        --p.backsWaiting;
        PressBack();
    }
    p.backend->SetLook(p.game->Look());
    if (!p.backend->BeginFrame()) return;
    p.game->Frame();
    StoreChanges(p);
    if (!p.drawn) {
        p.drawn = true;
        vellary_page_ready();
    }
    if (p.game->QuitRequested()) {
        p.left = true;
        vellary_page_leave();
    }
}

}  // namespace

extern "C" {

// The state as the script runner dumps it, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* vellary_dump() {
    if (!page) return "null";
    page->dump = vellary::app::ShownValue(vellary::app::DumpState(*page->game)).dump();
    return page->dump.c_str();
}

// The browser's back: the game's back key, pressed for one frame.
EMSCRIPTEN_KEEPALIVE void vellary_back() {
    if (page) ++page->backsWaiting;
}

// The clipboard's write ended: 1 when the text is there, 0 when the browser refused it.
EMSCRIPTEN_KEEPALIVE void vellary_copied(int copied) {
    if (page) page->copied = copied != 0;
}

// The page is hidden: the player switched app, locked the phone or closed the tab.
EMSCRIPTEN_KEEPALIVE void vellary_hidden() {
    if (!page || page->left) return;
    page->game->Hidden();
    StoreChanges(*page);
}

}  // extern "C"

int main() {
    vellary::host::SdlBackendOptions options;
    options.paced = false;  // the browser calls each frame when it draws
    options.vsync = false;
    options.highDensity = true;
    options.copyText = [](const std::string& text) { return vellary_page_copy(text.c_str()) != 0; };
    options.copyOutcome = [] { return std::exchange(page->copied, std::nullopt); };
    options.fontDir = "/fonts";
    options.assetDir = "/content/assets";
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "vellary: %s\n", error.c_str());
        return 1;
    }
    vellary::app::GameOptions gameOptions;
    gameOptions.contentRoot = "/content";
    gameOptions.dataDirectory = SdlBackend::DataDirectory();
    page = new Page;
    page->backend = std::move(backend);
    page->game = std::make_unique<GameLoop>(*page->backend, std::move(gameOptions));
    if (page->game->ScreenName().empty()) return 1;
    GameLoop& game = *page->game;
    vellary::app::ConnectSound(*page->backend, game);
    game.Bridge().SetShare([](const std::string& subject, const std::string& text) {
        return vellary_page_share(subject.c_str(), text.c_str()) != 0;
    });
    page->storedChanges = game.FileChanges();
    vellary_page_store();  // the journal applied at the start, if one was left
    emscripten_set_main_loop_arg(Frame, page, 0, false);
    return 0;
}
