/*
 * Drives the MobAdsNetwork facade against the fixture's simulated network and checks what it asks
 * of that network, what it logs and which of the caller's actions it runs. The tests set up the
 * network or the ids, initialise the facade, let frames pass and then compare the list of
 * requests, the banner's state and the world's log. Frames matter: initialisation ends in a later
 * frame than the call, and the first loads follow it. Adverts are closed either by a tap on their
 * button, which has to be ready, or directly through the simulated network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/Driver.h"
#include "services/AdsCallingScript.h"
#include "tests/services/AdsFixture.h"

namespace cake::test {
namespace {

class AdsFacadeTest : public AdsWorld {
 protected:
  // The world comes from the base class, so it exists by now. The facade's start does not run here
  // but in the first frame.
  AdsFacadeTest() : ads(makeFacade()) {}

  // With no latency, 0.2 s is enough for the initialisation and the loads that follow it. That is
  // 4 frames of 0.05 s.
  void initialise() {
    ads.InitializeAds();
    seconds(0.2f);
  }

  MobAdsNetwork& ads;
};

// ---- the interstitial rotation ----

struct RotationCase {
  std::vector<std::string> ids;
  std::vector<std::string> loaded;  // initialisation, level selection start, close, close
};

class AdsRotationTest : public AdsFacadeTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(AdsRotationTest, InitialisationSelectionStartAndEachCloseLoadTheNextId) {
  // Has to come before initialise, which loads the first interstitial. Three ids and four loads
  // wrap round to i0, and a single id is loaded each time.
  ads.InterstitialIds = GetParam().ids;
  initialise();
  ads.LoadInterstitial();  // the level selection start
  for (int close = 0; close < 2; ++close) {
    // Gives the load asked for just before time to arrive, so that there is an advert to show.
    seconds(0.2f);
    ads.ShowInterstitial();
    ASSERT_TRUE(sim->covering());
    sim->closeShown();
  }
  seconds(0.2f);
  EXPECT_EQ(loads(AdFormat::Interstitial), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Ids, AdsRotationTest,
                         ::testing::Values(RotationCase{{"i0", "i1", "i2"},
                                                        {"i0", "i1", "i2", "i0"}},
                                           RotationCase{{"i0"}, {"i0", "i0", "i0", "i0"}}));

TEST_F(AdsFacadeTest, AnIndexOutsideTheListStepsTheRotationAndOneInsideIsUsedAsItIs) {
  initialise();
  // Initialisation has loaded i0. 5 is outside the list, so the counter steps to 1 and i1 loads. 2
  // is inside, so i2 loads and the counter stays at 1. -1 steps it to 2, and i2 loads once more.
  ads.LoadInterstitial(5);
  EXPECT_EQ(ads.interstitialCounter, 1);
  ads.LoadInterstitial(2);
  EXPECT_EQ(ads.interstitialCounter, 1) << "an index inside the list leaves the rotation alone";
  ads.LoadInterstitial(-1);
  EXPECT_EQ(ads.interstitialCounter, 2);
  EXPECT_EQ(loads(AdFormat::Interstitial), (std::vector<std::string>{"i0", "i1", "i2", "i2"}));
}

TEST_F(AdsFacadeTest, AnEmptyIdListLogsOneErrorAndLoadsNoInterstitial) {
  ads.InterstitialIds.clear();
  initialise();
  ads.LoadInterstitial();
  ads.LoadInterstitial(3);
  ads.ShowInterstitial();
  seconds(0.2f);
  EXPECT_TRUE(loads(AdFormat::Interstitial).empty());
  auto errors = std::count_if(world.log().lines().begin(), world.log().lines().end(),
                              [](const Log::Line& l) { return l.level == Log::Level::Error; });
  // Initialisation, two loads and a show all meet the empty list, yet only one error may come of
  // them.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(loads(AdFormat::Rewarded).size(), 1u) << "the other adverts load as before";
}

// ---- the rewarded video ----

TEST_F(AdsFacadeTest, BeforeInitialisationTheFailureActionRunsAtOnceAndNothingIsLogged) {
  seconds(0.1f);  // the start's package line
  uint64_t before = world.log().written();
  int fails = 0, successes = 0;
  // No frame passes before the checks, so the action has to run inside the call.
  ads.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(world.log().written(), before);
}

TEST_F(AdsFacadeTest, WhileTheVideoLoadsTheActionsAreStoredAndFailureRunsBeforeTheLogLine) {
  ads.InitializeAds();
  sim->configure({.latency = 10.f});  // initialisation ends next frame; its loads take long
  seconds(0.1f);
  ASSERT_TRUE(ads.isInitialized());
  // Takes the count of log lines while the failure action runs. If the line were written first,
  // the count would already include it and the sum below would be one too high.
  uint64_t linesAtFailure = 0;
  ads.ShowRewardedAd([] {}, [&] { linesAtFailure = world.log().written(); });
  // Both stay stored although the failure action has already run.
  EXPECT_TRUE(ads.successAction && ads.failAction);
  EXPECT_EQ(world.log().written(), linesAtFailure + 1);
  EXPECT_EQ(world.log().lines().back().text, "Rewarded ad is not ready yet");
}

struct VideoCase {
  const char* name;
  AdSimSettings network;
  float closeAfter;  // seconds the player watches; < 0: the video never shows
  int successes, fails;
  const char* line;  // the facade's last word on it
};

class AdsVideoTest : public AdsFacadeTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(AdsVideoTest, TheOutcomeRunsAtMostOneActionAndAFreshVideoLoads) {
  const VideoCase& c = GetParam();
  // seconds() passes real time, so loading, watching and closing all have to work while game time
  // stands still.
  world.time().setTimeScale(0);  // the failure box pauses the game behind the offer
  sim->configure(c.network);
  initialise();
  int successes = 0, fails = 0;
  // Counted after initialisation, so the one load more below is the one that follows the close or
  // the failed show.
  size_t videosBefore = loads(AdFormat::Rewarded).size();
  ads.ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
  if (c.closeAfter >= 0) {
    ASSERT_TRUE(sim->covering());
    seconds(c.closeAfter);
    tap("AdCloseBtn");
    EXPECT_FALSE(sim->covering());
  }
  seconds(0.2f);
  EXPECT_EQ(successes, c.successes);
  EXPECT_EQ(fails, c.fails);
  EXPECT_EQ(logged(c.line), 1) << c.line;
  // An unset value counts as online, so only the NoNetwork row skips this check.
  if (c.network.online.value_or(true)) {
    EXPECT_EQ(loads(AdFormat::Rewarded).size(), videosBefore + 1) << "a fresh video is loading";
  }
}

// The reward is earned somewhere between 2 and 5.5 seconds of watching. Closing early runs neither
// action: it counts as no reward, not as a failure. A show that fails and a missing network do run
// the failure action.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsVideoTest,
    ::testing::Values(
        VideoCase{"WatchedThenClosed", {}, 5.5f, 1, 0, "RewardedAdClosed event received"},
        VideoCase{"ClosedEarly", {}, 2.f, 0, 0, "RewardedAdClosed event received"},
        VideoCase{"ShowFails",
                  {.showFails = true},
                  -1,
                  0,
                  1,
                  "RewardedAdFailedToShow event received with message: Ad failed to show"},
        VideoCase{"NoNetwork", {.online = false}, -1, 0, 1, "Rewarded ad is not ready yet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFacadeTest, AGuardedActionDoesNothingOnceItsOwnerIsGone) {
  initialise();
  Object& timer = world.create("TimerCanvas");
  Behaviour& owner = timer.add<AdsCallingScript>();  // any behaviour stands for the owner
  int successes = 0;
  ads.ShowRewardedAd(
      owner, [&] { ++successes; }, [] {});
  // The owner goes while the video is on screen. 5.5 s is long enough to earn the reward, so the
  // count stays at 0 because of the missing owner and not because of an early close.
  world.destroy(timer);
  seconds(5.5f);
  sim->closeShown();
  seconds(0.2f);
  EXPECT_EQ(successes, 0);
}

// ---- consent, initialisation, banner ----

struct ConsentCase {
  // Empty means that the preference was never written, as opposed to a stored 0. Of the values
  // tried only 1 gives consent; 2 does not.
  std::optional<int> consentSet;
  bool consent;
};

class AdsConsentTest : public AdsFacadeTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentTest, EveryRequestAsksForNonPersonalisedAdsWithoutConsent) {
  if (GetParam().consentSet) world.prefs().setInt("ConsentSet", *GetParam().consentSet);
  initialise();
  EXPECT_EQ(sim->partnerConsent(), GetParam().consent);
  // One request each for the banner, the interstitial and the rewarded video.
  ASSERT_EQ(sim->requests().size(), 3u);
  for (const auto& r : sim->requests()) {
    EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
    // With consent the key is absent altogether, rather than present with another value.
    EXPECT_EQ(r.request.extras.count("npa"), GetParam().consent ? 0u : 1u);
    if (!GetParam().consent) {
      EXPECT_EQ(r.request.extras.at("npa"), "1");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ConsentSet, AdsConsentTest,
                         ::testing::Values(ConsentCase{std::nullopt, false}, ConsentCase{0, false},
                                           ConsentCase{1, true}, ConsentCase{2, false}));

TEST_F(AdsFacadeTest, EachCallBeforeCompletionInitialisesAndNoneAfterIt) {
  // No frame passes between the first two calls, so neither finds the facade initialised and both
  // reach the network. The third comes after completion and adds neither a call nor a load.
  ads.InitializeAds();
  ads.InitializeAds();
  seconds(0.2f);
  ads.InitializeAds();
  EXPECT_EQ(sim->initializeCalls(), 2);
  EXPECT_EQ(loads(AdFormat::Interstitial).size(), 2u) << "each completion loads";
  EXPECT_TRUE(sim->pauseOnBackground());
}

TEST_F(AdsFacadeTest, TheBannerShowsAsATopStripAndHidesWithoutReloading) {
  ads.showBanner();
  ads.HideBanner();
  EXPECT_EQ(world.find("AdBanner"), nullptr) << "no banner before initialisation";
  initialise();
  EXPECT_EQ(sim->state().banner, "loaded");
  ads.showBanner();
  Object* strip = world.find("AdBanner");
  ASSERT_NE(strip, nullptr);
  // UI coordinates have their origin in the centre: 500 is the top edge of a frame 1000 high, and
  // 1500 is its full width.
  EXPECT_FLOAT_EQ(uiRect(*strip).max.y, 500);
  EXPECT_FLOAT_EQ(uiRect(*strip).size().x, 1500);
  world.loadSceneNow("Second");
  EXPECT_NE(world.find("AdBanner"), nullptr) << "the banner stays across scene loads";
  // Hiding removes the strip object but keeps the loaded advert, which is why a single banner
  // request serves both shows.
  ads.HideBanner();
  EXPECT_EQ(world.find("AdBanner"), nullptr);
  EXPECT_EQ(sim->state().banner, "hidden");
  ads.showBanner();
  EXPECT_EQ(sim->state().banner, "shown");
  EXPECT_EQ(loads(AdFormat::Banner).size(), 1u);
}

// Show and hide requests made before the banner exists: the last one holds once it has loaded.
struct EarlyBannerCase {
  const char* name;
  std::vector<bool> shows;  // true: showBanner, false: HideBanner, in this order
  const char* state;        // the banner once it has loaded
};
void PrintTo(const EarlyBannerCase& c, std::ostream* os) {
  *os << c.name;
}

class AdsEarlyBannerTest : public AdsFacadeTest,
                           public ::testing::WithParamInterface<EarlyBannerCase> {};

TEST_P(AdsEarlyBannerTest, TheLastRequestIsAppliedWhenTheBannerLoads) {
  // Half a second of latency, in place of the fixture's zero, keeps the banner from loading while
  // the requests are made.
  sim->configure(AdSimSettings{true, 0.5f, false, true});
  ads.InitializeAds();
  // No frame passes in this loop, so each request comes before initialisation has ended.
  for (bool show : GetParam().shows) show ? ads.showBanner() : ads.HideBanner();
  seconds(1.2f);  // initialised, then the banner loaded
  ASSERT_TRUE(world.state<MobAdsNetwork::Adverts>().bannerView);
  EXPECT_EQ(sim->state().banner, std::string(GetParam().state));
  // The conversion to std::string makes this a comparison of text; two char pointers would be
  // compared by address. The strip exists only in the "shown" cases.
  EXPECT_EQ(world.find("AdBanner") != nullptr, std::string(GetParam().state) == "shown");
}

// A show taken back in time ends as "loaded" and not as "hidden", since the banner was never on
// screen.
INSTANTIATE_TEST_SUITE_P(Requests, AdsEarlyBannerTest,
                         ::testing::Values(EarlyBannerCase{"none", {}, "loaded"},
                                           EarlyBannerCase{"show", {true}, "shown"},
                                           EarlyBannerCase{"showThenHide", {true, false}, "loaded"},
                                           EarlyBannerCase{"hideThenShow", {false, true}, "shown"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFacadeTest, ASecondFacadeDestroysItselfBeforeItStarts) {
  MobAdsNetwork& second = makeFacade("Ads2");
  second.PackageName.clear();  // it would log an error if it started
  // The second facade is destroyed during these frames, so the reference to it must not be used
  // after this line.
  seconds(0.1f);
  EXPECT_EQ(MobAdsNetwork::instance(world), &ads);
  EXPECT_EQ(world.find("Ads2"), nullptr);
  // The one line is the first facade's own. The second wrote neither its package line nor an
  // error.
  EXPECT_EQ(world.log().lines().size(), 1u);
  EXPECT_EQ(logged("Package Name IS :pkg"), 1);
}

// A facade in another world is no later copy of this one: each world keeps its own, with its
// own adverts, and the driver reads each world's.
TEST_F(AdsFacadeTest, EachWorldKeepsItsOwnFacade) {
  initialise();
  TestWorld other(registry);
  other->create("Ads").add<MobAdsNetwork>();
  other.frames(1);
  EXPECT_NE(other->find("Ads"), nullptr) << "not removed as a later copy";
  auto get = [](World& w, const char* field) {
    return Driver(w).handle(Json{{"op", "get"}, {"field", field}}.dump())["value"];
  };
  // Both facades sit on an object called "Ads", so this name alone cannot tell the worlds apart.
  // The bannerView reads do: null in the world that made no banner, a number in the other.
  EXPECT_EQ(get(*other, "MobAdsNetwork.instance"), "Ads");
  EXPECT_TRUE(get(*other, "MobAdsNetwork.bannerView").is_null()) << "it made no banner yet";
  EXPECT_TRUE(get(world, "MobAdsNetwork.bannerView").is_number());
  EXPECT_EQ(get(world, "MobAdsNetwork.instance"), "Ads");
}

// ---- the full-screen advert on screen ----

TEST_F(AdsFacadeTest, AnInterstitialCoversTheStillGameUntilItsCloseButtonIsTapped) {
  initialise();
  ads.ShowInterstitial();
  ASSERT_NE(world.find("AdOverlay"), nullptr);
  double gameTime = world.time().time();
  seconds(0.5f);
  // tap fails the test if the object is missing, so the button exists from the start and just does
  // not answer yet: only about 0.6 s have passed.
  tap("AdCloseBtn");
  EXPECT_TRUE(sim->covering()) << "the close button comes after a second";
  seconds(0.5f);
  // A tap on the card leaves the application, as the log shows below, but does not close the
  // advert.
  tap("AdCard");
  tap("AdCloseBtn");
  EXPECT_FALSE(sim->covering());
  // An exact comparison: no game time at all may be added while the advert covers the game.
  EXPECT_EQ(world.time().time(), gameTime) << "the game stood still behind the advert";
  seconds(0.1f);
  EXPECT_EQ(world.find("AdOverlay"), nullptr);
  for (const char* line : {"HandleInterstitialOpened event received",
                           "HandleInterstitialLeftApplication event received",
                           "HandleInterstitialClosed event received"})
    EXPECT_EQ(logged(line), 1) << line;
  // The close has asked for the next id in the rotation.
  EXPECT_EQ(loads(AdFormat::Interstitial).back(), "i1");
}

// ---- retries after failed loads ----

class AdsBackoffTest : public AdsFacadeTest, public ::testing::WithParamInterface<AdFormat> {
 protected:
  // Real seconds between consecutive loads of the format.
  std::vector<double> gaps() const {
    std::vector<double> times, out;
    for (const auto& r : sim->requests())
      if (r.ad.format == GetParam()) times.push_back(r.time);
    // One gap fewer than there are loads, and none at all for a single load.
    for (size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
    return out;
  }
};

TEST_P(AdsBackoffTest, FailedLoadsRetryAfterADoublingDelayThatASuccessResets) {
  world.time().setTimeScale(0);  // real time drives the retries
  sim->configure({.fill = false});
  initialise();
  seconds(190);
  // The first six delays add up to 63 s, and two more of 60 s make 183, so 190 s hold nine loads
  // with eight gaps. The next retry would come at about 243 s. The delay stops growing at 60.
  std::vector<double> expected{1, 2, 4, 8, 16, 32, 60, 60};
  std::vector<double> got = gaps();
  ASSERT_EQ(got.size(), expected.size());
  // The tolerance is about two frames of 0.05 s, since a retry can only start on a frame.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 0.11) << i;

  sim->configure({.fill = true});
  // 190 + 60 = 250 s, which is past the retry due at about 243 s.
  seconds(60);  // the retry due now loads
  // Loads fail again from here, so the next one starts a new run of retries, which has to begin at
  // 1 s and not at 60.
  sim->configure({.fill = false});
  if (GetParam() == AdFormat::Rewarded) {
    // A video is loaded anew once the shown one closes, so the show and close are what bring the
    // failing load. An interstitial can be asked for directly.
    ads.ShowRewardedAd({}, {});
    seconds(5.5f);
    sim->closeShown();
  } else {
    ads.LoadInterstitial();
  }
  // Long enough for the first retry after 1 s, too short for the second, which would come at 3 s.
  // The last gap is therefore the first delay.
  seconds(2);
  got = gaps();
  EXPECT_NEAR(got.back(), 1, 0.11) << "after a success the delay starts over";
}

INSTANTIATE_TEST_SUITE_P(Formats, AdsBackoffTest,
                         ::testing::Values(AdFormat::Interstitial, AdFormat::Rewarded),
                         [](const auto& info) {
                           return info.param == AdFormat::Rewarded ? "Rewarded" : "Interstitial";
                         });

}  // namespace
}  // namespace cake::test
