/*
 * Registers the packing controller and its belt under string names, together with the fields and
 * operations reached by those names. Plain fields live in the component itself. State fields point
 * into RunState, so the chosen box, the chosen ribbon and the belt counter belong to the run and
 * not to the scene's objects.
 */
#include "stations/packing/PackingClasses.h"

#include "flow/RunState.h"
#include "platform/Registry.h"
#include "stations/belts/BeltControllerPacking.h"
#include "stations/packing/PackingScene.h"

namespace cake {

void registerPackingClasses(Registry& registry) {
  using P = PackingScene;
  using Choices = RunState::Choices;
  // The strings are independent of the C++ names: renaming a member leaves its string, and
  // whatever refers to it, unchanged.
  registry.add<P>("PackingScene")
      .field("Box", &P::Box)
      .field("Ribbon", &P::Ribbon)
      .field("NextBtn", &P::NextBtn)
      .field("Btn1", &P::Btn1)
      .field("Btn2", &P::Btn2)
      .field("BtnAll", &P::BtnAll)
      .stateField("BoxFinalClr", &RunState::choices, &Choices::BoxFinalClr)
      .stateField("RibbonFinalClr", &RunState::choices, &Choices::RibbonFinalClr)
      .operation("BoxShow", &P::BoxShow)
      .operation("RibbonShow", &P::RibbonShow)
      .operation("BoxesButton", &P::BoxesButton)
      .operation("RibbonButton", &P::RibbonButton)
      .operation("NextScene", &P::NextScene)
      .operation("HomeBtn", &P::HomeBtn);
  // The packing belt sits in the packing scene, so it is registered with it.
  using B = BeltControllerPacking;
  registry.add<B>("BeltControllerPacking")
      .stateField("counterF", &RunState::belts, &RunState::Belts::packing)
      .operation("RightBtn", &B::RightBtn)
      .operation("LeftBtn", &B::LeftBtn);
}

}  // namespace cake
