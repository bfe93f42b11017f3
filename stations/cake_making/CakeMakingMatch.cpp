// Comparing the cake with the Cake order: the recording of each choice and the check that
// accepts the cake.
#include <array>
#include <string>

#include "flow/RunState.h"
#include "flow/Tutorial.h"
#include "platform/World.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/CakeMakingNames.h"
#include "stations/common/MachineSwitch.h"

namespace cake {

// One row per compared property: the list of choices, the order's list to compare with and one
// flag per layer, bottom layer first. Both record and checkGroup work through these rows, so the
// comparison is written once.
const CakeMaking::Property CakeMaking::kShape{
    &CakeMaking::CakeShapLayerMatch,
    &RunState::Order::CakeLayerShap,
    {&CakeMaking::ShapLayerBool1, &CakeMaking::ShapLayerBool2, &CakeMaking::ShapLayerBool3}};
const CakeMaking::Property CakeMaking::kColor{
    &CakeMaking::CakeColorLayerMatch,
    &RunState::Order::CakeLayerColor,
    {&CakeMaking::ShapColorBool1, &CakeMaking::ShapColorBool2, &CakeMaking::ShapColorBool3}};
const CakeMaking::Property CakeMaking::kCream{
    &CakeMaking::CakeCreamLayerMatch,
    &RunState::Order::CakeLayerCreamColor,
    {&CakeMaking::ShapCreamBool1, &CakeMaking::ShapCreamBool2, &CakeMaking::ShapCreamBool3}};

// This order decides what the group flags mean: checkGroup writes the result of entry k to
// parts[k], so the flags ending in 1, 2 and 3 stand for shape, colour and cream.
const std::array<const CakeMaking::Property*, 3> CakeMaking::kProperties{&kShape, &kColor, &kCream};

// Needs CakeDifferentLayers in 0 to 2, which the machine steps check first, because there are
// three flags. A later choice for the same layer overwrites the earlier one and can turn its flag
// off again. With order shapes {1, 3} and layer 1, value 3 sets the second flag and value 2 clears
// it.
bool CakeMaking::record(const Property& p, int value) {
  const int L = CakeDifferentLayers;
  std::vector<int>& choices = this->*p.choices;
  if (int(choices.size()) <= L) choices.resize(size_t(L) + 1);
  choices[size_t(L)] = value;
  const std::vector<int>& order = run(world()).order.*p.order;
  bool equal = L < int(order.size()) && order[size_t(L)] == value;
  this->*p.flags[size_t(L)] = equal;
  // Shapes above the bottom layer log as layer 1; colours and creams always as layer 0.
  std::string layer = &p == &kShape && L > 0 ? "1" : "0";
  world().log().info("Yes " + layer + (equal ? " is Equal" : " is Not Equal"));
  return equal;
}

void CakeMaking::update() {
  openBeltOnceStanding();
  closePanelOfLeftStation();
  checkGroup(
      0,
      {&CakeMaking::for_Single_Cake1, &CakeMaking::for_Single_Cake2, &CakeMaking::for_Single_Cake3},
      &CakeMaking::for_Single_CakeAll);
  checkGroup(
      1,
      {&CakeMaking::for_Double_Cake1, &CakeMaking::for_Double_Cake2, &CakeMaking::for_Double_Cake3},
      &CakeMaking::for_Double_CakeAll);
  checkGroup(
      2,
      {&CakeMaking::for_Triple_Cake1, &CakeMaking::for_Triple_Cake2, &CakeMaking::for_Triple_Cake3},
      &CakeMaking::for_Triple_CakeAll);
}

// One group of acceptance flags, for the orders whose top layer index is `top`.
void CakeMaking::checkGroup(int top, const std::array<Flag, 3>& parts, Flag all) {
  // Only the group of the order's own size is worked out anew; the others keep the flags they had.
  if (chosen().CakeTotalNumber == top) {
    for (size_t k = 0; k < kProperties.size(); ++k) {
      bool agree = true;
      for (int L = 0; L <= top; ++L) agree = agree && this->*kProperties[k]->flags[size_t(L)];
      this->*parts[k] = agree;
    }
    if (top > 0) {
      Log& log = world().log();
      log.info(this->*parts[0] ? "All is Ok Dont WOrry..................................."
                               : "All is Not Ok....................................");
      for (size_t k = 1; k < parts.size(); ++k)
        log.info(this->*parts[k] ? "All Color is Ok Dont WOrry..................................."
                                 : "All Color is Not Ok....................................");
    }
  }
  // The latch limits this to one hand-off, as update comes back here every frame. The last cream's
  // flag is set at the tap, so the cake can pass while the cream head is still on its way down.
  if (!(this->*all) && this->*parts[0] && this->*parts[1] && this->*parts[2]) {
    accept();
    this->*all = true;
  }
}

void CakeMaking::accept() {
  World& w = world();
  if (Object* bin = w.get(BinButton)) bin->setActive(false);
  switchMachine(w, names::kMiniDemand, false);
  endTutorial(w);
  NextButton();
}

}  // namespace cake
