#include "menus/Setting.h"

#include <optional>

#include "host/BuildSettings.h"
#include "menus/ShareTask.h"
#include "rules/SavedFiles.h"
#include "rules/SavedState.h"
#include "screens/InitialCheck.h"
#include "screens/PortraitScreen.h"

namespace vellary::menus {

namespace {

const char* const kOpenInBrowser = "Open this in your browser";

}  // namespace

Setting::Setting(host::Host& host, screens::AppContext& app)
    : screens::AppScreen(host, app), subject("Let's play Vellary!") {}

void Setting::Create() {
    screens::CreatePortraitScreen(host_.system);
}

std::vector<std::string> Setting::RequiredTags() const {
    return {"MenuBtn",         "LinkPanel",        "LinkTitle",       "LinkText",
            "CopyBtn",         "SoundSwitch",      "SoundState",      "MusicSwitch",
            "MusicState",      "QuickRollsSwitch", "QuickRollsState", "FollowBallSwitch",
            "FollowBallState", "HowToPlayBtn",     "HelpUrl",         "MoreAppsUrl",
            "StoreUrl",        "PrivacyUrl"};
}

void Setting::Setup() {
    const auto address = [this](const char* tag) { return host_.ui.Text(host_.ui.FindByTag(tag)); };
    HelpUrl = address("HelpUrl");
    MoreAppsUrl = address("MoreAppsUrl");
    body = address("StoreUrl");
    PrivacyUrl = address("PrivacyUrl");
    LinkPanel = host_.ui.FindByTag("LinkPanel");
    LinkTitle = host_.ui.FindByTag("LinkTitle");
    LinkText = host_.ui.FindByTag("LinkText");
    CopyBtn = host_.ui.FindByTag("CopyBtn");
    host_.ui.SetActive(LinkPanel, false);
    SoundState = host_.ui.FindByTag("SoundState");
    MusicState = host_.ui.FindByTag("MusicState");
    QuickRollsState = host_.ui.FindByTag("QuickRollsState");
    FollowBallState = host_.ui.FindByTag("FollowBallState");
    ShowSwitches();
    // What failed to open while another screen was up is no longer the player's question, nor
    // how a copy made there ended.
    host_.system.TakeFailedUrls();
    host_.system.TakeClipboardOutcome();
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
    // The clipboard's answer (a browser's comes a frame or more after the press): "Copied" only
    // once the text is there.
    if (copying_) {
        if (const std::optional<bool> copied = host_.system.TakeClipboardOutcome()) {
            copying_ = false;
            host_.ui.SetText(CopyBtn, *copied ? "Copied" : "Not copied");
        }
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
    app_.InitialCheck = screens::left_screen::kSetting;  // the menu shows no advert for this screen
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
            {"CloseLinkBtnClk", [this] { CloseLinkBtnClk(); }},
            {"SoundSwitchClk", [this] { SoundSwitchClk(); }},
            {"MusicSwitchClk", [this] { MusicSwitchClk(); }},
            {"QuickRollsSwitchClk", [this] { QuickRollsSwitchClk(); }},
            {"FollowBallSwitchClk", [this] { FollowBallSwitchClk(); }},
            {"HowToPlayBtn", [this] { HowToPlayBtn(); }}};
}

void Setting::ShowSwitches() {
    constexpr host::Color kOn{1, 0.31f, 0.64f, 1}, kOff{0.36f, 0.39f, 0.46f, 1};
    const std::pair<host::Element, bool> switches[] = {{SoundState, app_.SoundOn},
                                                       {MusicState, app_.MusicOn},
                                                       {QuickRollsState, app_.QuickRolls},
                                                       {FollowBallState, app_.FollowBall}};
    for (const auto& [state, on] : switches) {
        host_.ui.SetText(state, on ? "On" : "Off");
        host_.ui.SetColor(state, on ? kOn : kOff);
    }
}

void Setting::Flip(bool& on, const rules::SavedFile& file) {
    on = !on;
    // Heard at once on every screen (the play screens ask each frame); a switch not kept only
    // starts the next game as before (a folder that cannot be used is told by the notice the
    // game opened with).
    static_cast<void>(
        rules::SavedState(host_.files, host_.system.DataDirectory()).WriteFlag(file, on));
    ShowSwitches();
}

void Setting::SoundSwitchClk() {
    Flip(app_.SoundOn, rules::saved::kSoundOn);
}

void Setting::MusicSwitchClk() {
    Flip(app_.MusicOn, rules::saved::kMusicOn);
}

void Setting::QuickRollsSwitchClk() {
    Flip(app_.QuickRolls, rules::saved::kQuickRolls);
}

void Setting::FollowBallSwitchClk() {
    Flip(app_.FollowBall, rules::saved::kFollowBall);
}

void Setting::HowToPlayBtn() {
    host_.system.PushScreen("Tutorial", std::string("Done"));
}

void Setting::HelpButtonClick() {
    OpenLink(HelpUrl);
}

void Setting::MoreAppsButtonClick() {
    OpenLink(MoreAppsUrl);
}

void Setting::UpdateButtonClick() {
    // The same listing the share text points to.
    OpenLink(body);
}

void Setting::PolicyButtonClick() {
    OpenLink(PrivacyUrl);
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
    copying_ = false;
}

void Setting::CopyBtnClk() {
    host_.system.TakeClipboardOutcome();  // an earlier copy's late answer is not this one's
    copying_ = true;
    if (!host_.system.SetClipboardText(shownText_)) {
        copying_ = false;
        host_.ui.SetText(CopyBtn, "Not copied");
    }
}

void Setting::CloseLinkBtnClk() {
    host_.ui.SetActive(LinkPanel, false);
}

void Setting::ShareButtonClick() {
    host_.tasks.Start(ShareAndroidText());
}

std::shared_ptr<host::StepwiseTask> Setting::ShareAndroidText() {
    // The task keeps a reference to this screen, so the screen must outlive the task's last run.
    return std::make_shared<ShareTask>(*this);
}

}  // namespace vellary::menus
