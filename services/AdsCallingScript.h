#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace cake {

/// A test panel for the adverts: five buttons drive the facade, and two texts count the
/// rewarded videos that succeeded and failed.
class AdsCallingScript : public Behaviour {
 public:
  /// Initialises the ad network.
  void Initialize();
  /// Shows the interstitial if one is loaded.
  void Interstitial();
  /// Shows the banner.
  void BannerOn();
  /// Hides the banner.
  void BannerOff();
  /// Plays a rewarded video and counts its outcome.
  void RewardedVideo();

  ObjectHandle SuccessText;  ///< label showing successCount
  ObjectHandle FailText;     ///< label showing failCount
  int successCount = 0;
  int failCount = 0;

 private:
  void write(ObjectHandle label, int count);
};

}  // namespace cake
