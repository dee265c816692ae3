#include "host/headless/HeadlessBackend.h"

#include <utility>

namespace vellary::host {

bool HeadlessBackend::OpenUrl(const std::string& url) {
    if (opensUrls_ && urlsFailLater_) failedUrls_.push_back(url);
    return opensUrls_;
}

bool HeadlessBackend::SetClipboardText(const std::string&) {
    copied_ = !clipboardFails_;
    return !clipboardFails_;
}

std::vector<std::string> HeadlessBackend::TakeFailedUrls() {
    return std::exchange(failedUrls_, {});
}

bool HeadlessBackend::BeginFrame() {
    input_.BeginFrame();
    audio_.SetFrame(++frames_);
    return true;
}

}  // namespace vellary::host
