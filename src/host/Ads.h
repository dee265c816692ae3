#pragma once

#include <memory>
#include <string>

namespace vellary::host {

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    // Loads with a default request.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the advert; one that has not finished loading is not shown (the SDK's own rule).
    virtual void Show() = 0;
};

class Ads {
  public:
    virtual ~Ads() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace vellary::host
