/*
 * Reads settings.json into unit ids and simulator settings without throwing on bad JSON. An
 * unreadable file or a wrong overall shape ends the reading at once, while a single bad member is
 * skipped and the rest are still read. All the reads share one error string, which keeps the first
 * problem found.
 */
#include "services/AdSettings.h"

#include <nlohmann/json.hpp>

#include "platform/FileBytes.h"

namespace cake {

namespace {

using Json = nlohmann::json;

// Reads an optional member of the expected type; a member of another type is an error.
template <class T>
bool read(const Json& parent, const char* key, T& out, std::string& error) {
  // A missing member is not an error: out and error both stay as they were.
  if (!parent.contains(key)) return false;
  try {
    out = parent.at(key).get<T>();
    return true;
  } catch (const Json::exception&) {
    // Only the first wrong member is reported; later ones leave the message alone.
    if (error.empty()) error = std::string("settings.json: ads: '") + key + "' has the wrong type";
    return false;
  }
}

template <class T>
void readOptional(const Json& parent, const char* key, std::optional<T>& out, std::string& error) {
  // Reading into a temporary keeps out empty unless the member was there with the right type.
  T value{};
  if (read(parent, key, value, error)) out = value;
}

}  // namespace

AdSettings readAdSettings(const std::string& contentDir) {
  AdSettings s;
  std::optional<std::string> text = readFileBytes(contentDir + "/settings.json");
  if (!text) {
    s.error = "settings.json: cannot read " + contentDir + "/settings.json";
    return s;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
  Json root = Json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("ads") ||
      !root["ads"].is_object()) {
    s.error = "settings.json: expected an object with an \"ads\" object";
    return s;
  }
  const Json& ads = root["ads"];
  read(ads, "BannerID", s.units.bannerId, s.error);
  read(ads, "RewardedVideoId", s.units.rewardedVideoId, s.error);
  read(ads, "PackageName", s.units.packageName, s.error);
  read(ads, "InterstitialIds", s.units.interstitialIds, s.error);
  if (ads.contains("network") && ads["network"].is_object()) {
    const Json& net = ads["network"];
    readOptional(net, "fill", s.network.fill, s.error);
    readOptional(net, "online", s.network.online, s.error);
    readOptional(net, "latency", s.network.latency, s.error);
    readOptional(net, "show_fails", s.network.showFails, s.error);
  }
  return s;
}

}  // namespace cake
