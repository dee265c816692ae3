/*
 * Appends each advert request to a log shared by the SDK object and the adverts it creates;
 * nothing is ever loaded or shown.
 */
#include "host/core/OfflineAds.h"

namespace vellary::host {

OfflineInterstitial::OfflineInterstitial(std::shared_ptr<AdLog> log, std::string adUnitId,
                                         int number)
    : log_(std::move(log)), adUnitId_(std::move(adUnitId)), number_(number) {}

void OfflineInterstitial::Load() {
    log_->calls.push_back({"load", adUnitId_, number_, false});
}

void OfflineInterstitial::Show() {
    ++showsAsked_;
    log_->calls.push_back({"show", adUnitId_, number_, IsLoaded()});
}

void OfflineAds::Initialize(const std::string& appId) {
    appId_ = appId;
    log_->calls.push_back({"initialize", appId, 0, false});
}

std::shared_ptr<InterstitialAd> OfflineAds::CreateInterstitial(const std::string& adUnitId) {
    // The pre-increment numbers adverts from 1, leaving 0 for initialize. The counter sits in the
    // shared log, so numbers and entries agree.
    const int number = ++log_->advertsMade;
    log_->calls.push_back({"create", adUnitId, number, false});
    return std::make_shared<OfflineInterstitial>(log_, adUnitId, number);
}

}  // namespace vellary::host
