#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "screens/TutorialClosed.h"

namespace vellary::menus {

// How to throw, in three pages ("Start1" ... "Start3": spin, direction, power), pushed over the
// screen that shows it; the screen under it stands still until it closes. Next and Back move
// between the pages; the last page's Play! (Next3), or the back key on any page, closes it.
// Opened with a text, the last page's button reads that instead of "Play!" (the settings' How
// to Play says "Done"). Opened with a screens::TutorialClosed, that hears once how the pages
// closed (Single Play's first visit starts its game, or goes back to the menu).
class Tutorial : public host::ScreenController {
  public:
    using host::ScreenController::ScreenController;

    void Opened(const std::any& argument) override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    void Next1();
    void Next2();
    void Next3();
    void Back1();
    void Back2();

    // The page shown, 1-3.
    int Page() const { return page_; }

  private:
    void Show(int page);
    // The pages go, passed (the last page's button) or left (the back key).
    void Close(bool passed);

    std::array<host::Element, 3> Start{};
    std::string closeText_;
    screens::TutorialClosed onClose_;
    int page_ = 1;
    bool closed_ = false;
};

}  // namespace vellary::menus
