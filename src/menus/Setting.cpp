#include "menus/Setting.h"

#include "host/BuildSettings.h"
#include "kit/InitialCheck.h"
#include "kit/ScreenKit.h"
#include "menus/ShareTask.h"

namespace vellary::menus {

Setting::Setting(host::Host& host)
    : host::ScreenController(host),
      subject("Let's play Vellary!"),
      body(host::settings::kStoreUrl) {}

void Setting::Create() {
    kit::CreatePortraitScreen(host_.system);
}

void Setting::Update() {
    if (host_.input.HasBackKey() && host_.input.BackKeyHeld()) {
        kit::InitialCheck = kit::left::kSetting;  // the menu shows no advert for this screen
        host_.system.LoadScreen("MainMenu");
    }
}

host::HandlerTable Setting::Handlers() {
    return {{"HelpButtonClick", [this] { HelpButtonClick(); }},
            {"MoreAppsButtonClick", [this] { MoreAppsButtonClick(); }},
            {"UpdateButtonClick", [this] { UpdateButtonClick(); }},
            {"PolicyButtonClick", [this] { PolicyButtonClick(); }},
            {"ShareButtonClick", [this] { ShareButtonClick(); }}};
}

void Setting::HelpButtonClick() {
    host_.system.OpenUrl(host::settings::kHelpUrl);
}

void Setting::MoreAppsButtonClick() {
    host_.system.OpenUrl(host::settings::kMoreAppsUrl);
}

void Setting::UpdateButtonClick() {
    // The same listing the share text points to.
    host_.system.OpenUrl(body);
}

void Setting::PolicyButtonClick() {
    host_.system.OpenUrl(host::settings::kPrivacyUrl);
}

void Setting::ShareButtonClick() {
    host_.tasks.Start(ShareAndroidText());
}

std::shared_ptr<host::StepwiseTask> Setting::ShareAndroidText() {
    return std::make_shared<ShareTask>(*this);
}

}  // namespace vellary::menus
