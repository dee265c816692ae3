#include "host/core/SystemState.h"

#include <ctime>
#include <utility>

namespace vellary::host {

SystemState::SystemState(std::string dataDirectory, Hooks hooks)
    : dataDirectory_(std::move(dataDirectory)), hooks_(std::move(hooks)) {}

void SystemState::KeepAwake(bool awake) {
    keepAwake_ = awake;
    if (hooks_.keepAwake) hooks_.keepAwake(awake);
}

void SystemState::SetResolution(int width, int height, bool fullScreen) {
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
    if (hooks_.setResolution) hooks_.setResolution(width, height, fullScreen);
}

bool SystemState::HasScreen(const std::string& name) const {
    return hooks_.hasScreen ? hooks_.hasScreen(name) : true;
}

bool SystemState::OpenUrl(const std::string& url) {
    urls_.push_back(url);
    return hooks_.openUrl ? hooks_.openUrl(url) : true;
}

std::vector<std::string> SystemState::TakeFailedUrls() {
    return hooks_.failedUrls ? hooks_.failedUrls() : std::vector<std::string>{};
}

bool SystemState::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    const bool taken = hooks_.setClipboardText ? hooks_.setClipboardText(text) : true;
    copied_ = taken;
    return taken;
}

std::optional<bool> SystemState::TakeClipboardOutcome() {
    if (hooks_.clipboardOutcome) return hooks_.clipboardOutcome();
    return std::exchange(copied_, std::nullopt);
}

std::string LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string SystemState::Today() const {
    return hooks_.today ? hooks_.today() : LocalDate();
}

std::optional<std::string> SystemState::TakePendingScreen() {
    auto pending = std::move(pendingScreen_);
    // Moving from an optional leaves it engaged with a moved-from value, so without this reset the
    // next call would report a screen again.
    pendingScreen_.reset();
    return pending;
}

void SystemState::PushScreen(const std::string& name, std::any argument) {
    pendingPush_ = Push{name, std::move(argument)};
}

std::optional<SystemState::Push> SystemState::TakePendingPush() {
    auto pending = std::move(pendingPush_);
    pendingPush_.reset();
    return pending;
}

bool SystemState::TakePendingPop() {
    const bool pop = pendingPop_;
    pendingPop_ = false;
    return pop;
}

}  // namespace vellary::host
