#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Screen.h"
#include "host/Tasks.h"
#include "rules/SavedFiles.h"
#include "screens/AppContext.h"

namespace vellary::menus {

// The settings and information screen: switches for sound effects and music, the game's own
// tutorial (How to Play), four links handed to the system's browser or store app, and a share
// button that opens the phone's share sheet with an invitation to the game. Where
// the system cannot open a link (a desktop without a browser opener) the address shows in a
// small panel with a button that copies it; the share shows its mail text the same way. So
// does an opener that starts and then fails (no browser found, or the browser refusing).
class Setting : public screens::AppScreen {
  public:
    Setting(host::Host& host, screens::AppContext& app);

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
    // The switches: sound effects, music, quick rolls and follow the ball, each heard (or not)
    // at once on every screen and kept in a file of its own.
    void SoundSwitchClk();
    void MusicSwitchClk();
    void QuickRollsSwitchClk();
    void FollowBallSwitchClk();
    // The game's own tutorial pages, over this screen.
    void HowToPlayBtn();
    // The back button (top left): what the back key does.
    void MenuBtnClk();
    // The panel of an address the system could not open: copy its text, or close it.
    void CopyBtnClk();
    void CloseLinkBtnClk();

    // The share could not reach a mail program: its subject and text go in the panel.
    void ShowShareText();

    // The shared message: its subject and, as its text, the game's store listing (the
    // address the scene's table gives, read when the screen starts).
    const std::string subject;
    std::string body;

    // The addresses of the four links as the scene's table ("HelpUrl", "MoreAppsUrl",
    // "StoreUrl", "PrivacyUrl") gives them.
    std::string HelpUrl, MoreAppsUrl, PrivacyUrl;

    host::JavaBridge& Java() { return host_.java; }

  private:
    // A fresh share task bound to this screen; the host runs it.
    std::shared_ptr<host::StepwiseTask> ShareAndroidText();
    void OpenLink(const std::string& url);
    void ShowText(const std::string& title, const std::string& text);

    void ShowSwitches();
    // One switch flipped, kept in its file and shown.
    void Flip(bool& on, const rules::SavedFile& file);

    host::Element LinkPanel, LinkTitle, LinkText, CopyBtn;
    host::Element SoundState, MusicState, QuickRollsState, FollowBallState;
    // The back key that closed the panel is let go before it may leave the screen.
    bool BackHeldChk = false;
    std::string shownText_;  // what Copy puts on the clipboard
    bool copying_ = false;   // Copy was pressed, and the clipboard has not yet said how it went
};

}  // namespace vellary::menus
