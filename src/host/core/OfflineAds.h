#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Ads.h"

namespace vellary::host {

// One request the game made of the advertising SDK.
struct AdCall {
    std::string call;     // "initialize", "create", "load", "show"
    std::string id;       // the app id (initialize) or the ad unit id (create)
    int ad = 0;           // which advert (1, 2, ... in creation order); 0 for initialize
    bool loaded = false;  // show: whether the advert had loaded (it never has offline)
};

// Every call of one SDK, in order. Adverts keep the log alive, so an advert that outlives the
// SDK (a screen's static slot) still records what is asked of it.
struct AdLog {
    std::vector<AdCall> calls;
    int advertsMade = 0;
};

// An interstitial of the offline SDK: no network, so it never fills. Show of an advert that has
// not loaded does nothing, as the real SDK's rule for a not-ready advert says; the request is
// still recorded.
class OfflineInterstitial : public InterstitialAd {
  public:
    OfflineInterstitial(std::shared_ptr<AdLog> log, std::string adUnitId, int number);
    void Load() override;
    bool IsLoaded() const override { return false; }
    void Show() override;

    const std::string& AdUnitId() const { return adUnitId_; }
    int Number() const { return number_; }
    int ShowsAsked() const { return showsAsked_; }

  private:
    std::shared_ptr<AdLog> log_;
    std::string adUnitId_;
    int number_ = 0;
    int showsAsked_ = 0;
};

// The advertising SDK of a build without one: records initialise, create, load and show.
class OfflineAds : public Ads {
  public:
    OfflineAds() : log_(std::make_shared<AdLog>()) {}
    void Initialize(const std::string& appId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    const std::vector<AdCall>& Calls() const { return log_->calls; }
    bool Initialized() const { return !appId_.empty(); }
    const std::string& AppId() const { return appId_; }

  private:
    std::shared_ptr<AdLog> log_;
    std::string appId_;
};

}  // namespace vellary::host
