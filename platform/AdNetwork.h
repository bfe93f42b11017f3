#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cake {

class World;

/// How the simulated ad network behaves (driver `ads` op, content/settings.json).
struct AdSimSettings {
  std::optional<bool> fill = {};       ///< loads succeed (true) or fail with "No fill"
  std::optional<float> latency = {};   ///< seconds a load takes
  std::optional<bool> showFails = {};  ///< show() fails
  std::optional<bool> online = {};  ///< false: loads fail with "Network error", as without internet
};

/// What the ad network holds, as the driver reports it.
struct AdState {
  bool initialized = false;
  std::string banner = "none";        ///< none, loading, loaded, shown, hidden
  std::string interstitial = "none";  ///< none, loading, loaded, showing
  std::string rewarded = "none";      ///< none, loading, loaded, showing
};

/// The three kinds of advert.
enum class AdFormat { Banner, Interstitial, Rewarded };

/// An advert the network made: a weak handle. Operations on one that was destroyed (or on
/// none) do nothing.
struct AdUnit {
  AdFormat format = AdFormat::Banner;
  uint32_t id = 0;  ///< 0 means none
  explicit operator bool() const { return id != 0; }
  friend bool operator==(AdUnit, AdUnit) = default;
};

/// What an advert reports. Banners and interstitials: Loaded, FailedToLoad, Opening, Closed,
/// LeftApplication. Rewarded videos: Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward,
/// Closed.
enum class AdEvent {
  Loaded,
  FailedToLoad,
  Opening,
  Closed,
  LeftApplication,
  FailedToShow,
  EarnedReward
};

/// What a load asks for: keywords and extras ("npa" = "1" asks for non-personalised ads).
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

/// Banner sizes: as wide as the screen, the height chosen by the network.
enum class AdSize { FullWidth };
/// Where a banner sits.
enum class AdPosition { Top };

/// An event handler; the message is the network's text for failures, else empty.
using AdHandler = std::function<void(const std::string& message)>;
/// Names one added handler, for removing it again; 0 is none.
using AdHandlerId = uint64_t;

/// The advertising network the facade talks to. The world owns one; it delivers its events
/// and completions on the main thread between frames (in tick), whichever thread raised them.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  /// Changes how the network behaves from now on.
  virtual void configure(const AdSimSettings& settings) = 0;
  /// The current state of banner, interstitial and rewarded video.
  virtual AdState state() const = 0;
  /// Advances loads and shown adverts by real seconds and delivers due events.
  virtual void tick(World& world, float realDt) = 0;
  /// True while a full-screen advert covers the game (the frame loop then stands still).
  virtual bool covering() const = 0;
  /// Real seconds until the network next has something to do by itself (a load ends, a shown
  /// advert counts down, an event waits to be delivered); infinity when nothing is pending.
  virtual float nextEventIn() { return std::numeric_limits<float>::infinity(); }

  /// Sets the consent flag of the mediated partner network (before initialising).
  virtual void setPartnerConsent(bool consent) = 0;
  /// Starts initialising; onComplete runs once when it is done. Each call starts one.
  virtual void initialize(std::function<void()> onComplete) = 0;
  /// Pauses the network's clocks while the app is in the background.
  virtual void setPauseOnBackground(bool on) = 0;
  /// Makes a banner for an ad unit id; it shows nothing until loaded and shown.
  virtual AdUnit createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  /// Makes an interstitial for an ad unit id.
  virtual AdUnit createInterstitial(const std::string& unitId) = 0;
  /// Makes a rewarded video for an ad unit id.
  virtual AdUnit createRewarded(const std::string& unitId) = 0;
  /// Starts loading the advert; Loaded or FailedToLoad follows.
  virtual void load(AdUnit ad, const AdRequest& request) = 0;
  /// True once the Loaded event has come and the advert was not shown since.
  virtual bool isLoaded(AdUnit ad) const = 0;
  /// Shows the advert: a banner (once loaded) or a full-screen advert over the game.
  virtual void show(AdUnit ad) = 0;
  /// Hides a banner without reloading it.
  virtual void hide(AdUnit ad) = 0;
  /// Destroys a banner or an interstitial; its handlers go with it.
  virtual void destroy(AdUnit ad) = 0;
  /// Adds a handler to one event of an advert.
  virtual AdHandlerId addHandler(AdUnit ad, AdEvent event, AdHandler handler) = 0;
  /// Removes a handler added before; unknown ids are ignored.
  virtual void removeHandler(AdUnit ad, AdHandlerId id) = 0;
};

/// A network with no adverts at all: it never finishes initialising, nothing loads, nothing
/// covers the screen.
class NoAdNetwork final : public AdNetwork {
 public:
  void configure(const AdSimSettings&) override {}
  AdState state() const override { return {}; }
  void tick(World&, float) override {}
  bool covering() const override { return false; }
  void setPartnerConsent(bool) override {}
  void initialize(std::function<void()>) override {}
  void setPauseOnBackground(bool) override {}
  AdUnit createBanner(const std::string&, AdSize, AdPosition) override { return {}; }
  AdUnit createInterstitial(const std::string&) override { return {}; }
  AdUnit createRewarded(const std::string&) override { return {}; }
  void load(AdUnit, const AdRequest&) override {}
  bool isLoaded(AdUnit) const override { return false; }
  void show(AdUnit) override {}
  void hide(AdUnit) override {}
  void destroy(AdUnit) override {}
  AdHandlerId addHandler(AdUnit, AdEvent, AdHandler) override { return 0; }
  void removeHandler(AdUnit, AdHandlerId) override {}
};

}  // namespace cake
