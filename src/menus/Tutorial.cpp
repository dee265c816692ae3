#include "menus/Tutorial.h"

namespace vellary::menus {

void Tutorial::Opened(const std::any& argument) {
    if (const auto* text = std::any_cast<std::string>(&argument)) closeText_ = *text;
    if (const auto* closed = std::any_cast<screens::TutorialClosed>(&argument)) onClose_ = *closed;
}

std::vector<std::string> Tutorial::RequiredTags() const {
    return {"Start1", "Start2", "Start3"};
}

host::HandlerTable Tutorial::Handlers() {
    return {{"Next1", [this] { Next1(); }},
            {"Next2", [this] { Next2(); }},
            {"Next3", [this] { Next3(); }},
            {"Back1", [this] { Back1(); }},
            {"Back2", [this] { Back2(); }}};
}

void Tutorial::Setup() {
    for (int i = 0; i < 3; ++i)
        Start[static_cast<std::size_t>(i)] = host_.ui.FindByTag("Start" + std::to_string(i + 1));
    if (!closeText_.empty()) host_.ui.SetText(host_.ui.FindByName("Next3"), closeText_);
    Show(1);
}

void Tutorial::Update() {
    if (host_.input.HasBackKey() && host_.input.BackKeyHeld()) Close(false);
}

void Tutorial::Show(int page) {
    page_ = page;
    for (int i = 0; i < 3; ++i)
        host_.ui.SetActive(Start[static_cast<std::size_t>(i)], i + 1 == page);
}

void Tutorial::Next1() {
    Show(2);
}

void Tutorial::Next2() {
    Show(3);
}

void Tutorial::Back1() {
    Show(1);
}

void Tutorial::Back2() {
    Show(2);
}

void Tutorial::Next3() {
    Close(true);
}

void Tutorial::Close(bool passed) {
    if (closed_) return;
    closed_ = true;
    if (onClose_) onClose_(passed);
    host_.system.PopScreen();
}

}  // namespace vellary::menus
