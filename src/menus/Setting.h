#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "host/Tasks.h"
#include "kit/AppContext.h"

namespace vellary::menus {

// The help and information screen: four links handed to the system's browser or store app,
// and a share button that opens the phone's share sheet with an invitation to the game. Where
// the system cannot open a link (a desktop without a browser opener) the address shows in a
// small panel with a button that copies it; the share shows its mail text the same way. So
// does an opener that starts and then fails (no browser found, or the browser refusing).
class Setting : public kit::AppScreen {
  public:
    Setting(host::Host& host, kit::AppContext& app);

    void Create() override;
    void Setup() override;
    void Update() override;
    host::HandlerTable Handlers() override;
    std::vector<std::string> RequiredTags() const override;

    void HelpButtonClick();
    void MoreAppsButtonClick();
    void UpdateButtonClick();
    void PolicyButtonClick();
    void ShareButtonClick();
    // The back button (top left): what the back key does.
    void MenuBtnClk();
    // The panel of an address the system could not open: copy its text, or close it.
    void CopyBtnClk();
    void CloseLinkBtnClk();

    // The share could not reach a mail program: its subject and text go in the panel.
    void ShowShareText();

    // The shared message: its subject and, as its text, the game's store listing.
    const std::string subject;
    const std::string body;

    host::JavaBridge& Java() { return host_.java; }

  private:
    // A fresh share task bound to this screen; the host runs it.
    std::shared_ptr<host::StepwiseTask> ShareAndroidText();
    void OpenLink(const std::string& url);
    void ShowText(const std::string& title, const std::string& text);

    host::Element LinkPanel, LinkTitle, LinkText, CopyBtn;
    // The back key that closed the panel is let go before it may leave the screen.
    bool BackHeldChk = false;
    std::string shownText_;  // what Copy puts on the clipboard
};

}  // namespace vellary::menus
