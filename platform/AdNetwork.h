#pragma once

#include <optional>
#include <string>

namespace cake {

class World;

/// How the simulated ad network behaves (driver `ads` op, content/settings.json).
struct AdSimSettings {
  std::optional<bool> fill;       ///< loads succeed (true) or fail with "No fill"
  std::optional<float> latency;   ///< seconds a load takes
  std::optional<bool> showFails;  ///< show() fails
};

/// What the ad network holds, as the driver reports it.
struct AdState {
  bool initialized = false;
  std::string banner = "none";        ///< none, loading, loaded, shown, hidden
  std::string interstitial = "none";  ///< none, loading, loaded, showing
  std::string rewarded = "none";      ///< none, loading, loaded, showing
};

/// The advertising network the facade talks to. The world owns one; it delivers its events
/// on the main thread between frames.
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
};

/// A network with no adverts at all: nothing loads, nothing covers the screen.
class NoAdNetwork final : public AdNetwork {
 public:
  void configure(const AdSimSettings&) override {}
  AdState state() const override { return {}; }
  void tick(World&, float) override {}
  bool covering() const override { return false; }
};

}  // namespace cake
