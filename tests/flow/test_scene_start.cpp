#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/FlowDriver.h"

using namespace cake::test;

namespace {

// The objects a scene's controller hides when it starts, by the fields that hold them.
bool hiddenByField(DriverSession& d, const std::string& field) {
  Json answer = d.send({{"op", "find"}, {"field", field}});
  return answer.value("found", false) && !answer["object"]["active"].get<bool>();
}

// Checks, in the first frame after the change, that the scene arrived started.
void expectArrivedStarted(DriverSession& d, const std::string& scene,
                          const std::vector<std::string>& hidden) {
  ASSERT_EQ(d.scene(), scene);
  for (const auto& field : hidden)
    EXPECT_TRUE(hiddenByField(d, field)) << field << " shows in the first frame of " << scene;
}

TEST(SceneStart, EveryArrivalIsDrawnStartedFromItsFirstFrame) {
  FlowSession d;
  loadWith(d, "MainMenu", {{"Privacy", 1}});
  d.send({{"op", "tap"}, {"handler", "MainMenu.Play"}});
  expectArrivedStarted(d, "SelectionScene", {"SelectionScene.Fill"});

  d.send({{"op", "tap"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 1}});
  for (int i = 0; i < 900 && d.step()["scene"] != "CustomerOrder"; ++i) {
  }
  expectArrivedStarted(d, "CustomerOrder", {"CustomerOrder.FinalPopup", "CustomerOrder.NextBtn"});

  d.send({{"op", "tap"}, {"handler", "CustomerOrder.HomeBtn"}});
  expectArrivedStarted(d, "MainMenu", {"MainMenu.PrivacyBox"});
}

}  // namespace
