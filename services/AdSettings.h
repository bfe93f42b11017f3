#pragma once

#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace cake {

/// The facade's ad unit ids and the game's store package name.
struct AdUnitIds {
  std::string bannerId;
  std::string rewardedVideoId;
  std::string packageName;
  std::vector<std::string> interstitialIds;
};

/// The "ads" part of content/settings.json: the unit ids and how the simulated network behaves.
struct AdSettings {
  AdUnitIds units;
  AdSimSettings network;
  std::string error;  ///< what is wrong with the file (missing, malformed); empty when fine
};

/// Reads contentDir/settings.json. Whatever is missing or wrong stays unset, and error says why.
AdSettings readAdSettings(const std::string& contentDir);

}  // namespace cake
