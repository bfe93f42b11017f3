#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/Bounds.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "services/BgSoundController.h"
#include "services/MobAdsNetwork.h"
#include "services/SimulatedAdNetwork.h"
#include "tests/support/TestWorld.h"

namespace cake::test {

inline Registry gameRegistry() {
  Registry r;
  registerGameClasses(r);
  return r;
}

/// A world with the game's classes and a simulated network that the test sets: loads take no
/// time and succeed unless the test says otherwise.
class AdsWorld : public ::testing::Test {
 protected:
  explicit AdsWorld(std::string content = TestWorld::fixtureContent())
      : tw(registry, std::move(content)), world(*tw) {
    auto network = std::make_unique<SimulatedAdNetwork>(world);
    sim = network.get();
    sim->configure(AdSimSettings{true, 0.f, false, true});
    world.setAds(std::move(network));
  }

  /// A facade with three interstitial ids, on the object "Ads".
  MobAdsNetwork& makeFacade(const std::string& name = "Ads") {
    MobAdsNetwork& f = world.create(name).add<MobAdsNetwork>();
    f.BannerID = "banner";
    f.RewardedVideoId = "video";
    f.PackageName = "pkg";
    f.InterstitialIds = {"i0", "i1", "i2"};
    return f;
  }

  /// Runs frames of dt real seconds for about that many seconds.
  void seconds(float s, float dt = 0.05f) { tw.frames(static_cast<int>(std::lround(s / dt)), dt); }

  /// Touches an object down and up again, as a finger would (two frames).
  void tap(const std::string& name) {
    Object* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    Vec2 at = touchCentre(*o);
    world.input().push(TouchPhase::Down, at);
    tw.frames(1);
    world.input().push(TouchPhase::Up, at);
    tw.frames(1);
  }

  /// The ad unit ids of every load of one format, oldest first.
  std::vector<std::string> loads(AdFormat format) const {
    std::vector<std::string> ids;
    for (const auto& r : sim->requests())
      if (r.ad.format == format) ids.push_back(r.unitId);
    return ids;
  }

  /// How many log lines read exactly text.
  int logged(const std::string& text) const {
    int n = 0;
    for (const auto& l : world.log().lines()) n += l.text == text;
    return n;
  }

  Registry registry = gameRegistry();
  TestWorld tw;
  World& world;
  SimulatedAdNetwork* sim = nullptr;
};

}  // namespace cake::test
