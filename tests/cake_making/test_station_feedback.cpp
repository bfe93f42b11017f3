// What the player sees and hears at the cake making station beyond the rules: panels that
// follow the carrier, and refusals that show and sound.
#include <string>

#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

bool shownNow(World& w, const char* name) {
  Object* o = w.find(name);
  return o && o->activeSelf();
}

int playsOf(World& w, const std::string& clip) {
  int n = 0;
  for (const auto& p : w.audio().played()) n += p.clip == clip;
  return n;
}

TEST_F(Station, APanelClosesWhenTheBeltTakesTheCarrierFromItsMachine) {
  prefs(1);
  order(1, {0}, {0});
  load();
  tap("MoldBase");
  ASSERT_TRUE(shownNow(w(), "MoldPanel"));
  right();
  EXPECT_FALSE(shownNow(w(), "MoldPanel")) << "the mould panel points at a machine left behind";
  tap("ColorBase");
  right();
  EXPECT_FALSE(shownNow(w(), "CakePanel"));
  // A panel opened at a machine the carrier is not under stays: the choice made there is
  // refused where the player can see why.
  tap("MoldBase");
  left();
  EXPECT_TRUE(shownNow(w(), "MoldPanel"));
}

struct PanelRefusal {
  const char* machine;  // tapped to open its panel while the carrier stands elsewhere
  const char* button;
  const char* head;  // the machine head that plays the refusal
  const char* state;
};

class RefusalFeedback : public Station, public ::testing::WithParamInterface<PanelRefusal> {};

TEST_P(RefusalFeedback, ShakeTheMachineFlashTheButtonAndSayNo) {
  const PanelRefusal& r = GetParam();
  prefs(1);
  order(1, {0}, {0});
  load();
  if (std::string(r.machine) == "MoldBase") right();  // away from the mould machine
  int before = playsOf(w(), "sounds/No.wav");
  tap(r.machine);
  tap(r.button);
  EXPECT_EQ(animatorState(r.head), r.state);
  Color flash = obj(r.button).sprite->tint;
  EXPECT_EQ(flash.r, 1);
  EXPECT_LT(flash.g, 0.5f) << "the refused button flashes red";
  EXPECT_EQ(playsOf(w(), "sounds/No.wav"), before + 1);
  wait(0.5f);
  EXPECT_EQ(obj(r.button).sprite->tint, Color{}) << "and then looks as before";
  EXPECT_EQ(animatorState(r.head), "Idle");
}

INSTANTIATE_TEST_SUITE_P(
    EachMachine, RefusalFeedback,
    ::testing::Values(PanelRefusal{"MoldBase", "Mold2Btn", "MoldBase", "Hit"},
                      PanelRefusal{"ColorBase", "Cake1Btn", "ColorBase", "ColorHit"},
                      PanelRefusal{"CreamBaseChild", "Cream1Btn", "CreamBase", "CreamHit"}));

TEST_F(Station, AnAcceptedChoiceSaysNoNo) {
  prefs(1);
  order(1, {0}, {0});
  load();
  mould(0);
  EXPECT_EQ(playsOf(w(), "sounds/No.wav"), 0);
}

}  // namespace
}  // namespace cake::test
