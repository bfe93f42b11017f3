#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The one advertising facade. Callers reach it through instance(); it may be absent (no
/// facade object yet), so callers check for null.
class MobAdsNetwork : public Behaviour {
 public:
  /// The surviving facade, or null before one exists.
  static MobAdsNetwork* instance();

  /// Initialises the ad network with the player's consent (once).
  void InitializeAds();
  /// Shows the banner if there is one.
  void showBanner();
  /// Hides the banner if there is one.
  void HideBanner();
  /// Loads the next interstitial of the rotation.
  void LoadInterstitial();
  /// Loads the interstitial at index id (or the rotation's next when id is out of range).
  void LoadInterstitial(int id);
  /// Shows the interstitial when one is loaded.
  void ShowInterstitial();
  /// Plays a rewarded video; exactly one of success / fail runs, or none if closed early.
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
  /// Opens the game's page in the store.
  void RateUs();
  /// True once the ad network reported that initialisation completed.
  bool isInitialized() const { return initialized; }

  std::string BannerID;
  std::string RewardedVideoId;
  std::string PackageName;
  std::vector<std::string> InterstitialIds;
  int interstitialCounter = -1;
  bool initialized = false;
  bool bannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
};

}  // namespace cake
