#include "menus/Setting.h"

#include "host/BuildSettings.h"
#include "kit/InitialCheck.h"
#include "kit/ScreenKit.h"
#include "menus/ShareTask.h"

namespace vellary::menus {

namespace {

const char* const kOpenInBrowser = "Open this in your browser";

}  // namespace

Setting::Setting(host::Host& host, kit::AppContext& app)
    : kit::AppScreen(host, app), subject("Let's play Vellary!"), body(host::settings::kStoreUrl) {}

void Setting::Create() {
    kit::CreatePortraitScreen(host_.system);
}

std::vector<std::string> Setting::RequiredTags() const {
    return {"MenuBtn", "LinkPanel", "LinkTitle", "LinkText", "CopyBtn"};
}

void Setting::Setup() {
    LinkPanel = host_.ui.FindByTag("LinkPanel");
    LinkTitle = host_.ui.FindByTag("LinkTitle");
    LinkText = host_.ui.FindByTag("LinkText");
    CopyBtn = host_.ui.FindByTag("CopyBtn");
    host_.ui.SetActive(LinkPanel, false);
    // What failed to open while another screen was up is no longer the player's question.
    host_.system.TakeFailedUrls();
}

void Setting::Update() {
    // An opener that started and then failed (no browser, or the browser refused): the address,
    // or the share's text for its mail link, shows in the panel as when nothing could open it.
    for (const std::string& url : host_.system.TakeFailedUrls()) {
        if (url.rfind("mailto:", 0) == 0)
            ShowShareText();
        else
            ShowText(kOpenInBrowser, url);
    }
    const bool back = host_.input.HasBackKey() && host_.input.BackKeyHeld();
    if (!back) BackHeldChk = false;
    if (!back || BackHeldChk) return;
    // The back key closes the panel first; held on, it does not go on to leave the screen.
    BackHeldChk = true;
    if (host_.ui.IsActive(LinkPanel))
        CloseLinkBtnClk();
    else
        MenuBtnClk();
}

void Setting::MenuBtnClk() {
    app_.InitialCheck = kit::left::kSetting;  // the menu shows no advert for this screen
    host_.system.LoadScreen("MainMenu");
}

host::HandlerTable Setting::Handlers() {
    return {{"HelpButtonClick", [this] { HelpButtonClick(); }},
            {"MoreAppsButtonClick", [this] { MoreAppsButtonClick(); }},
            {"UpdateButtonClick", [this] { UpdateButtonClick(); }},
            {"PolicyButtonClick", [this] { PolicyButtonClick(); }},
            {"ShareButtonClick", [this] { ShareButtonClick(); }},
            {"MenuBtnClk", [this] { MenuBtnClk(); }},
            {"CopyBtnClk", [this] { CopyBtnClk(); }},
            {"CloseLinkBtnClk", [this] { CloseLinkBtnClk(); }}};
}

void Setting::HelpButtonClick() {
    OpenLink(host::settings::kHelpUrl);
}

void Setting::MoreAppsButtonClick() {
    OpenLink(host::settings::kMoreAppsUrl);
}

void Setting::UpdateButtonClick() {
    // The same listing the share text points to.
    OpenLink(body);
}

void Setting::PolicyButtonClick() {
    OpenLink(host::settings::kPrivacyUrl);
}

void Setting::OpenLink(const std::string& url) {
    if (!host_.system.OpenUrl(url)) ShowText(kOpenInBrowser, url);
}

void Setting::ShowShareText() {
    ShowText("Send this to a friend", subject + "\n" + body);
}

void Setting::ShowText(const std::string& title, const std::string& text) {
    shownText_ = text;
    host_.ui.SetText(LinkTitle, title);
    host_.ui.SetText(LinkText, text);
    host_.ui.SetText(CopyBtn, "Copy");
    host_.ui.SetActive(LinkPanel, true);
}

void Setting::CopyBtnClk() {
    if (host_.system.SetClipboardText(shownText_)) host_.ui.SetText(CopyBtn, "Copied");
}

void Setting::CloseLinkBtnClk() {
    host_.ui.SetActive(LinkPanel, false);
}

void Setting::ShareButtonClick() {
    host_.tasks.Start(ShareAndroidText());
}

std::shared_ptr<host::StepwiseTask> Setting::ShareAndroidText() {
    return std::make_shared<ShareTask>(*this);
}

}  // namespace vellary::menus
