/*
 * Checks when and on which thread the simulated ad network answers. A load has to stay silent
 * until its latency has passed and then raise a single event, and work posted from other threads
 * has to wait for the world's next tick.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/services/AdsFixture.h"

namespace cake::test {
namespace {

struct LoadCase {
  const char* name;
  bool fill, online;
  AdEvent event;
  const char* message;
};

class SimLoadTest : public AdsWorld, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SimLoadTest, ALoadAnswersOnceTheLatencyHasPassed) {
  const LoadCase& c = GetParam();
  AdSimSettings s;
  s.fill = c.fill;
  s.online = c.online;
  s.latency = 1;
  sim->configure(s);
  AdUnit ad = sim->createInterstitial("unit");
  // Both outcomes are recorded in one list, so a wrong event or a second answer fails the size and
  // event checks.
  std::vector<std::pair<AdEvent, std::string>> heard;
  for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad})
    sim->addHandler(ad, e, [&heard, e](const std::string& m) { heard.push_back({e, m}); });
  sim->load(ad, {});
  // 0.9 s and then 1.1 s in total bracket the latency of 1 s, which keeps the test clear of
  // rounding at the exact frame.
  seconds(0.9f);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(sim->state().interstitial, "loading");
  seconds(0.2f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, c.event);
  EXPECT_EQ(heard[0].second, c.message);
  EXPECT_EQ(sim->isLoaded(ad), c.event == AdEvent::Loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Network, SimLoadTest,
    ::testing::Values(LoadCase{"Fill", true, true, AdEvent::Loaded, ""},
                      LoadCase{"NoFill", false, true, AdEvent::FailedToLoad, "No fill"},
                      LoadCase{"Offline", true, false, AdEvent::FailedToLoad, "Network error"}),
    [](const auto& info) { return std::string(info.param.name); });

class SimNetworkTest : public AdsWorld {};

TEST_F(SimNetworkTest, WhatOtherThreadsPostRunsOnTheMainThreadInTheNextTick) {
  const auto main = std::this_thread::get_id();
  // Needs no lock, because the posted work that fills it runs on the main thread during the tick.
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) sim->post([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
  // Joined before the tick, so all 4 x 50 = 200 posts are in the queue and the count can be exact.
  for (auto& t : threads) t.join();
  EXPECT_TRUE(ranOn.empty()) << "nothing runs before the tick";
  tw.frames(1);
  ASSERT_EQ(ranOn.size(), 200u);
  EXPECT_TRUE(std::all_of(ranOn.begin(), ranOn.end(), [&](auto id) { return id == main; }));
}

}  // namespace
}  // namespace cake::test
