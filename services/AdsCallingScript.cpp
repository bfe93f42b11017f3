/*
 * Connects a panel's buttons to the advert facade, which is looked up at each press, so a press
 * before one exists does nothing. Rewarded videos report back through two callbacks that raise a
 * counter and write it to its label.
 */
#include "services/AdsCallingScript.h"

#include <string>

#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

void AdsCallingScript::Initialize() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->InitializeAds();
}

void AdsCallingScript::Interstitial() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->ShowInterstitial();
}

void AdsCallingScript::BannerOn() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->showBanner();
}

void AdsCallingScript::BannerOff() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
}

void AdsCallingScript::RewardedVideo() {
  auto* ads = MobAdsNetwork::instance(world());
  if (!ads) return;
  // Passing this object as owner drops the outcome if the panel is gone by then.
  ads->ShowRewardedAd(
      *this, [this] { write(SuccessText, ++successCount); },
      [this] { write(FailText, ++failCount); });
}

void AdsCallingScript::write(ObjectHandle label, int count) {
  if (Object* o = world().get(label); o && o->text) o->text->text = std::to_string(count);
}

}  // namespace cake
