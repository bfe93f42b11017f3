#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Behaviour.h"
#include "services/RetryBackoff.h"

namespace cake {

/// The one advertising facade: initialises the ad network with the player's consent, keeps a
/// banner, an interstitial of the rotation and a rewarded video loaded, and logs every event.
/// It lives on a kept-alive object; later copies destroy themselves. Callers reach it through
/// instance(world); it may be absent (no facade object yet), so callers check for null.
class MobAdsNetwork : public Behaviour {
 public:
  /// The adverts of the surviving facade, kept by the world (read as "MobAdsNetwork.bannerView"
  /// and so on): none until the facade makes them, none again once it is gone.
  struct Adverts {
    AdUnit bannerView{};
    AdUnit interstitial{};
    AdUnit rewardedAd{};
  };

  /// The world's surviving facade, or null before one exists.
  static MobAdsNetwork* instance(World& world);

  /// Initialises the ad network with the player's consent (once it has completed, never again).
  void InitializeAds();
  /// Shows the banner if there is one; the request also holds for a banner still to load.
  void showBanner();
  /// Hides the banner if there is one; the request also holds for a banner still to load.
  void HideBanner();
  /// Loads the next interstitial of the rotation.
  void LoadInterstitial();
  /// Loads the interstitial at index id (or the rotation's next when id is out of range).
  void LoadInterstitial(int id);
  /// Shows the interstitial when one is loaded.
  void ShowInterstitial();
  /// Plays a rewarded video; exactly one of success / fail runs, or none if closed early.
  /// The facade keeps both until the next request.
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
  /// As above, but either action runs only while owner still exists.
  void ShowRewardedAd(const Behaviour& owner, std::function<void()> success,
                      std::function<void()> fail);
  /// Opens the game's page in the store.
  void RateUs();
  /// True once the ad network reported that initialisation completed.
  bool isInitialized() const { return initialized; }

  /// A fresh request: keyword "game", and "npa" = "1" without the player's consent.
  AdRequest CreateAdRequest() const;
  /// Replaces the banner with a new one at the top of the screen and loads it.
  void loadBanner();
  /// Makes a new rewarded video (dropping the old one) and loads it.
  void CreateAndLoadRewardedAd();
  /// Takes the facade's handlers off the current rewarded video.
  void RemoveRewardedEvents();

  // Event handlers of the three adverts.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void OnSuccess();
  void HandleRewardedAdClosed();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  std::string BannerID;
  std::string RewardedVideoId;
  std::string PackageName;
  std::vector<std::string> InterstitialIds;
  int interstitialCounter = -1;
  bool initialized = false;
  bool bannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  std::function<void()> successAction;
  std::function<void()> failAction;

 private:
  void InitializationComplete();
  bool consent() const;
  bool noInterstitialIds();
  AdNetwork& ads() const;
  Adverts& adverts() const;
  using Handlers = std::vector<AdHandlerId>;
  Handlers subscribe(AdUnit ad, std::vector<std::pair<AdEvent, AdHandler>> handlers);
  void unsubscribe(AdUnit ad, Handlers& handlers);
  AdHandler handler(void (MobAdsNetwork::*fn)());
  AdHandler handler(void (MobAdsNetwork::*fn)(const std::string&));

  void applyBannerRequest();

  Handlers bannerHandlers_, interstitialHandlers_, rewardedHandlers_;
  // The last show (true) or hide (false) asked for: a request made before the banner has
  // loaded (the first level selection after a first start) is applied when it loads.
  std::optional<bool> bannerWanted_;
  RetryBackoff interstitialRetry_, rewardedRetry_;
  bool reportedNoIds_ = false;
};

}  // namespace cake
