// A progress file edited by hand: every key at an odd value, then the whole game gone through
// through the real binary. The game never checks stored values, so all it owes is to keep going.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/DriverSession.h"

namespace cake::test {
namespace {

using Json = nlohmann::json;

const char* const kKeys[] = {"level",         "ActiveLevel", "CakeShapLock", "CakeColorLock",
                             "CakeCreamLock", "ToppingLock", "TopLock",      "Demo",
                             "coin",          "ConsentSet",  "Privacy"};
const char* const kScenes[] = {"MainMenu",     "SelectionScene", "CustomerOrder", "CakeMaking",
                               "ToppingScene", "PackingScene",   "ServingScene"};

// Counts the answers that say the game is gone; every other answer may be ok or not.
class Prodder {
 public:
  explicit Prodder(DriverSession& d) : d_(d) {}
  Json send(const Json& request) {
    Json a = d_.send(request);
    if (a.value("error", "") == "driver gone") ++gone_;
    return a;
  }
  void step(int frames) { send({{"op", "step"}, {"frames", frames}}); }
  void tap(const std::string& name) { send({{"op", "tap"}, {"name", name}}); }
  /// Presses the active button bound to handler (with that argument, when one is given).
  void press(const char* handler, std::optional<int> arg = std::nullopt) {
    Json tap = {{"op", "tap"}, {"handler", handler}};
    if (arg) tap["arg"] = *arg;
    send(tap);
  }
  std::string scene() { return send({{"op", "scene"}}).value("scene", ""); }
  void load(const std::string& scene) {
    send({{"op", "load"}, {"scene", scene}});
    step(30);
  }
  void until(const std::string& scene, int frames) {
    for (int i = 0; i < frames && this->scene() != scene; i += 5) step(5);
  }
  std::set<std::string> activeNames() {
    std::set<std::string> names;
    const Json answer = send({{"op", "objects"}});
    for (const Json& o : answer["objects"]) names.insert(o["name"]);
    return names;
  }
  int gone() const { return gone_; }

 private:
  DriverSession& d_;
  int gone_ = 0;
};

// Taps everything on show in the scene, twice over (the first taps open machine panels whose
// buttons the second pass finds), loading the scene again whenever a tap leaves it.
void tapEverything(Prodder& p, const std::string& scene) {
  p.load(scene);
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& name : p.activeNames()) {
      p.tap(name);
      p.step(3);
      if (p.scene() != scene) p.load(scene);
    }
  }
  p.step(600);  // timers, customers and adverts run out
}

// The player's way in: the main menu's Play, the first level, and the first layer of a cake,
// with the bot's taps. A level the edited store keeps shut simply ends the walk early.
void playIntoALevel(Prodder& p, const Json& edited) {
  p.send({{"op", "setprefs"}, {"prefs", edited}});
  p.load("MainMenu");
  p.press("ConcentAndPolicy.PrivacyOkay");
  p.press("MainMenu.Play");
  p.until("SelectionScene", 300);
  p.step(60);
  p.press("SelectionScene.SelectLevel", 1);
  p.until("CustomerOrder", 300);
  p.step(150);
  p.press("CustomerOrder.NextScene");
  p.until("CakeMaking", 300);
  p.step(40);
  const struct {
    const char* machine;
    const char* choice;
    int settle;
  } layer[] = {{"MoldBase", "CakeMaking.MoldButtons", 70},
               {"ColorBase", "CakeMaking.CakeButtons", 70},
               {"CreamBaseChild", "CakeMaking.CreamButtons", 160}};
  for (const auto& m : layer) {
    p.tap(m.machine);
    p.press(m.choice, 0);
    p.step(m.settle);
    p.press("BeltController.RightBtn");
    p.step(40);
  }
  p.step(600);
}

class EditedStore : public ::testing::TestWithParam<int> {};

TEST_P(EditedStore, EveryKeyAtTheValueAndTheGamePlaysOn) {
  DriverSession d;
  Prodder p(d);
  Json all = Json::object();
  for (const char* k : kKeys) all[k] = GetParam();
  ASSERT_EQ(p.send({{"op", "setprefs"}, {"prefs", all}})["ok"], true);

  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    tapEverything(p, scene);
    ASSERT_EQ(p.gone(), 0) << "the game died in " << scene;
  }
  playIntoALevel(p, all);
  EXPECT_EQ(p.gone(), 0);
  EXPECT_EQ(p.send({{"op", "step"}, {"frames", 1}})["ok"], true) << "still answering";
  EXPECT_EQ(d.close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, EditedStore, ::testing::Values(0, -7, INT_MAX, INT_MIN, 1000000),
                         [](const ::testing::TestParamInfo<int>& i) {
                           std::string n = std::to_string(i.param);
                           return n[0] == '-' ? "Minus" + n.substr(1) : n;
                         });

}  // namespace
}  // namespace cake::test
