/*
 * Loads the services scene from the test content and checks what the sound keeper and the ad
 * facade make of it, then reads the shipped ad settings on their own. The fixture installs the ad
 * network before it loads the scene and runs one frame, so each scene test begins with the
 * services already started.
 */
#include <gtest/gtest.h>

#include "services/AdSettings.h"
#include "services/ServicesClasses.h"
#include "tests/services/AdsFixture.h"

namespace cake::test {
namespace {

// The services' own scene, with the settings of its content folder and the installed network.
class ServicesSceneTest : public AdsWorld {
 protected:
  ServicesSceneTest() : AdsWorld(std::string(CAKE_SOURCE_DIR) + "/tests/services/content") {
    installAdNetwork(world);
    // Taken from the world after the installation, so that it points at the network now in use; it
    // would be null for a network of another type.
    sim = dynamic_cast<SimulatedAdNetwork*>(&world.ads());
    EXPECT_EQ(world.loadSceneNow("Services"), "");
    tw.frames(1);
  }

  // Counts instead of finding the first, so that a duplicate left by a second load shows up as 2.
  int named(const std::string& name) const {
    int n = 0;
    for (Object* o : world.objects()) n += o->name() == name;
    return n;
  }
};

TEST_F(ServicesSceneTest, LoadingTheSceneAgainKeepsTheFirstMusicKeeperAndFacade) {
  BgSoundController* keeper = BgSoundController::Instance(world);
  MobAdsNetwork* facade = MobAdsNetwork::instance(world);
  ASSERT_TRUE(keeper && facade);
  ASSERT_EQ(world.loadSceneNow("Services"), "");
  tw.frames(1);
  EXPECT_EQ(named("Music"), 1);
  EXPECT_EQ(named("Ads"), 1);
  EXPECT_EQ(BgSoundController::Instance(world), keeper);
  EXPECT_EQ(MobAdsNetwork::instance(world), facade);
  EXPECT_EQ(world.audio().music(), "sounds/Music.wav");
  // Still one line after two loads: the second facade did not go through the start-up that logs
  // it.
  EXPECT_EQ(logged("Package Name IS :com.example.fixture"), 1);
}

TEST_F(ServicesSceneTest, TheSettingsFillTheIdsTheSceneLeavesEmptyAndSetTheNetwork) {
  MobAdsNetwork* facade = MobAdsNetwork::instance(world);
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->BannerID, "fixture-banner");
  // This id comes from the scene, and the settings do not replace it; the banner and interstitial
  // ids are filled in from the settings.
  EXPECT_EQ(facade->RewardedVideoId, "scene-video");
  EXPECT_EQ(facade->InterstitialIds, (std::vector<std::string>{"fixture-a", "fixture-b"}));
  facade->InitializeAds();
  seconds(0.2f);
  EXPECT_EQ(loads(AdFormat::Interstitial), std::vector<std::string>{"fixture-a"});
  EXPECT_EQ(logged("HandleInterstitialFailedToLoad event received with message: No fill"), 1)
      << "the fixture's settings switch fill off";
}

TEST(AdSettingsTest, TheShippedSettingsHoldEveryIdTheFacadeNeeds) {
  AdSettings s = readAdSettings(std::string(CAKE_SOURCE_DIR) + "/content");
  EXPECT_EQ(s.error, "");
  EXPECT_FALSE(s.units.bannerId.empty());
  EXPECT_FALSE(s.units.rewardedVideoId.empty());
  EXPECT_FALSE(s.units.packageName.empty());
  EXPECT_FALSE(s.units.interstitialIds.empty());
  // Latency only has to be non-zero to count as true here.
  EXPECT_TRUE(s.network.fill && s.network.latency && s.network.showFails && s.network.online);
}

}  // namespace
}  // namespace cake::test
