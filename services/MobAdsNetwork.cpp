#include "services/MobAdsNetwork.h"

namespace cake {

MobAdsNetwork* MobAdsNetwork::instance() { return nullptr; }
void MobAdsNetwork::InitializeAds() {}
void MobAdsNetwork::showBanner() {}
void MobAdsNetwork::HideBanner() {}
void MobAdsNetwork::LoadInterstitial() {}
void MobAdsNetwork::LoadInterstitial(int) {}
void MobAdsNetwork::ShowInterstitial() {}
void MobAdsNetwork::ShowRewardedAd(std::function<void()>, std::function<void()> fail) {
  if (fail) fail();
}
void MobAdsNetwork::RateUs() {}

}  // namespace cake
