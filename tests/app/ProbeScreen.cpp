/*
 * Two small screens write each lifecycle call into one process-wide journal, and a helper builds
 * the options that start a game on them. Setup looks up the elements by tag, so it must run before
 * Update or a button handler uses them. Handlers and the held back key move between the screens
 * through LoadScreen. Nothing here empties the journal, so entries pile up across screens and runs
 * until a caller clears it.
 */
#include "ProbeScreen.h"

#include <unistd.h>

#include <filesystem>

namespace vellary::app::testing {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

ProbeScreen::~ProbeScreen() {
    Journal().push_back("Probe.~");
}

void ProbeScreen::Create() {
    Journal().push_back("Probe.Create");
    host_.system.KeepAwake(true);
    host_.system.SetResolution(720, 1280, false);
}

void ProbeScreen::Setup() {
    Journal().push_back("Probe.Setup");
    Counter = host_.ui.FindByTag("Counter");
    Drawer = host_.ui.FindByTag("Drawer");
    Beep = host_.ui.FindByTag("Beep");
}

void ProbeScreen::Update() {
    ++Frames;
    host_.ui.SetText(Counter, std::to_string(Frames));
    // Only the first touch is recorded, once a frame; a frame without touches adds nothing, so
    // Polled can be shorter than Frames.
    if (host_.input.TouchCount() > 0) Polled.push_back(host_.input.GetTouch(0).phase);
    if (host_.input.BackKeyHeld()) host_.system.LoadScreen("Other");
    // The task captures nothing, so it does not depend on this screen still existing when it runs.
    host_.tasks.AtEndOfFrame([] { Journal().push_back("Probe.Task"); });
}

host::HandlerTable ProbeScreen::Handlers() {
    return {{"HitBtnClk",
             [this] {
                 Journal().push_back("Probe.Hit");
                 ++Hits;
                 host_.audio.Play(Beep);
                 // Hits is already raised here: the first press leaves it at 1, the second makes
                 // it 2 and opens the drawer.
                 if (Hits >= 2) host_.ui.SetActive(Drawer, true);
             }},
            {"NextBtnClk", [this] { host_.system.LoadScreen(next); }}};
}

host::HandlerTable OtherScreen::Handlers() {
    return {{"NextBtnClk", [this] { host_.system.LoadScreen("Probe"); }},
            {"HitBtnClk", [] { Journal().push_back("Other.Hit"); }}};
}

OtherScreen::~OtherScreen() {
    Journal().push_back("Other.~");
}
void OtherScreen::Create() {
    Journal().push_back("Other.Create");
}
void OtherScreen::Setup() {
    Journal().push_back("Other.Setup");
}
void OtherScreen::Update() {
    Journal().push_back("Other.Update");
}

GameOptions ProbeOptions(const std::string& dataDirectory, const std::string& first) {
    GameOptions options;
    options.firstScreen = first;
    options.contentRoot = VELLARY_TEST_DATA;
    options.dataDirectory = dataDirectory;
    // Only the probes: every screen of the game counts as one still to be built.
    options.screens = ScreenRegistry{};
    options.screens.Add<ProbeScreen>("Probe");
    options.screens.Add<OtherScreen>("Other");
    options.screens.Add<BrokenScreen>("Broken");
    return options;
}

}  // namespace vellary::app::testing
