#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Handle.h"

namespace cake {

class Object;

/// How the simulated network behaves when nothing configures it.
struct AdSimDefaults {
  bool fill = true;
  bool online = true;
  float latency = 0.5f;
  bool showFails = false;
};

/// A load the network was asked for, kept so tests can read what was requested.
struct RecordedAdRequest {
  AdUnit ad;
  std::string unitId;
  AdRequest request;
  double time = 0;  ///< the network's clock (real seconds) when it was asked
};

/// A stand-in advertising network that behaves like a real one on a phone: loads take a
/// latency and may fail, shown adverts are drawn over the game as kept-alive on-screen objects
/// ("AdBanner", "AdOverlay" with its "AdCloseBtn"), and every event is queued and delivered on
/// the main thread in tick(). Its own clocks count real time. With show failures on, a rewarded
/// video reports FailedToShow and an interstitial does not appear. Only post() may be called
/// from other threads.
class SimulatedAdNetwork final : public AdNetwork {
 public:
  /// Seconds before an interstitial's close button appears.
  static constexpr float kCloseDelay = 1;
  /// Seconds a rewarded video plays before it earns the reward.
  static constexpr float kVideoLength = 5;

  /// A network drawing its adverts into world, which owns it and outlives it.
  explicit SimulatedAdNetwork(World& world);

  void configure(const AdSimSettings& settings) override;
  AdState state() const override;
  void tick(World& world, float realDt) override;
  bool covering() const override { return shown_.has_value(); }

  void setPartnerConsent(bool consent) override { consent_ = consent; }
  void initialize(std::function<void()> onComplete) override;
  void setPauseOnBackground(bool on) override { pauseOnBackground_ = on; }
  AdUnit createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  AdUnit createInterstitial(const std::string& unitId) override;
  AdUnit createRewarded(const std::string& unitId) override;
  void load(AdUnit ad, const AdRequest& request) override;
  bool isLoaded(AdUnit ad) const override;
  void show(AdUnit ad) override;
  void hide(AdUnit ad) override;
  void destroy(AdUnit ad) override;
  AdHandlerId addHandler(AdUnit ad, AdEvent event, AdHandler handler) override;
  void removeHandler(AdUnit ad, AdHandlerId id) override;
  float nextEventIn() override;

  /// The player closed the full-screen advert (its close button): Closed follows.
  void closeShown();
  /// The player tapped the interstitial's card: LeftApplication follows.
  void clickShown();
  /// Queues fn to run on the main thread in the next tick. Safe from any thread.
  void post(std::function<void()> fn);

  /// The consent flag last set.
  bool partnerConsent() const { return consent_; }
  /// The pause-on-background option.
  bool pauseOnBackground() const { return pauseOnBackground_; }
  /// Number of initialize calls.
  int initializeCalls() const { return initializeCalls_; }
  /// The newest loads asked for, oldest first.
  const std::deque<RecordedAdRequest>& requests() const { return requests_; }
  /// Real seconds the network has run.
  double clock() const { return clock_; }

 private:
  enum class Stage { Created, Loading, Loaded, Failed, Showing, Used };
  struct Handler {
    AdHandlerId id;
    AdEvent event;
    AdHandler fn;
  };
  struct Advert {
    AdUnit unit;
    std::string unitId;
    Stage stage = Stage::Created;
    float loadLeft = 0;
    bool visible = false;  // banners: shown (when loaded) until hidden
    bool everShown = false;
    std::vector<Handler> handlers;
  };
  struct Shown {
    AdUnit unit;
    ObjectHandle overlay, closeButton, countdown;
    float elapsed = 0;
    bool earned = false;
  };
  struct PendingInit {
    float left;
    std::function<void()> done;
  };

  AdUnit create(AdFormat format, const std::string& unitId);
  Advert* find(AdUnit ad);
  const Advert* find(AdUnit ad) const;
  void raise(AdUnit ad, AdEvent event, std::string message = {});
  void deliver(AdUnit ad, AdEvent event, const std::string& message);
  void advanceInits(float dt);
  void advanceLoads(float dt);
  void advanceShown(float dt);
  void finishLoad(Advert& ad);
  void showFullScreen(Advert& ad);
  Shown drawOverlay(AdUnit unit);
  void refreshBanner(const Advert& ad);
  void removeObject(ObjectHandle& h);
  void forgetOldVideos();
  std::string stateOf(AdFormat format) const;

  World& world_;
  AdSimDefaults settings_;
  bool consent_ = false, pauseOnBackground_ = false, initialized_ = false;
  int initializeCalls_ = 0;
  double clock_ = 0;
  uint32_t nextUnit_ = 1;
  AdHandlerId nextHandler_ = 1;
  std::unordered_map<uint32_t, Advert> adverts_;
  std::vector<uint32_t> videos_;  // rewarded videos, oldest first
  AdUnit latest_[3];              // the newest advert of each format
  std::vector<PendingInit> inits_;
  std::optional<Shown> shown_;
  ObjectHandle bannerObject_;  // the strip on screen, of the banner bannerOf_
  AdUnit bannerOf_;
  std::deque<RecordedAdRequest> requests_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;  // guarded by queueMutex_
};

}  // namespace cake
