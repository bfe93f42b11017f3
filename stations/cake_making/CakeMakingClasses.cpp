/*
 * Gives the station's four behaviour classes a by-name face: the registry gets each class's string
 * name, the fields of three of them and the controller's callable operations. A plain field pairs
 * a string with a member pointer, a read-only one goes through a getter and encodes its value
 * against the world, and a state field points into the run's choices instead of the object. The
 * strings are separate from the C++ names, so renaming a member leaves its string as it was unless
 * that is changed too.
 */
#include "stations/cake_making/CakeMakingClasses.h"

#include "flow/RunState.h"
#include "platform/Registry.h"
#include "stations/cake_making/CakeCollision.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/Drag.h"
#include "stations/cake_making/MachineBtns.h"

namespace cake {

namespace {

void registerCakeMaking(Registry& registry) {
  using C = CakeMaking;
  using Choices = RunState::Choices;
  // The private handles Mold_Temp and Cream_Temp go in through their getters, since a member
  // pointer to them cannot be formed here. MoldSpriteNumber, ColorSpriteNumber and CakeTotalNumber
  // are not members of the controller: these names reach the run's choices, which checkGroup and
  // the machine steps read.
  registry.add<C>("CakeMaking")
      .field("CakeMakingSelection", &C::CakeMakingSelection)
      .field("MoldAlert", &C::MoldAlert)
      .field("ColorAlert", &C::ColorAlert)
      .field("CreamAlert", &C::CreamAlert)
      .field("Mold", &C::Mold)
      .field("Cream", &C::Cream)
      .readOnly(
          "Mold_Temp",
          [](const C& c, const World& w) { return Codec<ObjectHandle>::encode(c.moldTemp(), w); })
      .readOnly(
          "Cream_Temp",
          [](const C& c, const World& w) { return Codec<ObjectHandle>::encode(c.creamTemp(), w); })
      .stateField("MoldSpriteNumber", &RunState::choices, &Choices::MoldSpriteNumber)
      .stateField("ColorSpriteNumber", &RunState::choices, &Choices::ColorSpriteNumber)
      .field("CakeDifferentLayers", &C::CakeDifferentLayers)
      .field("HintObject", &C::HintObject)
      .stateField("CakeTotalNumber", &RunState::choices, &Choices::CakeTotalNumber)
      .field("CakeShapLayerMatch", &C::CakeShapLayerMatch)
      .field("CakeColorLayerMatch", &C::CakeColorLayerMatch)
      .field("CakeCreamLayerMatch", &C::CakeCreamLayerMatch)
      .field("ShapLayerBool1", &C::ShapLayerBool1)
      .field("ShapLayerBool2", &C::ShapLayerBool2)
      .field("ShapLayerBool3", &C::ShapLayerBool3)
      .field("ShapColorBool1", &C::ShapColorBool1)
      .field("ShapColorBool2", &C::ShapColorBool2)
      .field("ShapColorBool3", &C::ShapColorBool3)
      .field("ShapCreamBool1", &C::ShapCreamBool1)
      .field("ShapCreamBool2", &C::ShapCreamBool2)
      .field("ShapCreamBool3", &C::ShapCreamBool3)
      .field("BinButton", &C::BinButton)
      .field("NextBtn", &C::NextBtn)
      .field("for_Single_Cake1", &C::for_Single_Cake1)
      .field("for_Single_Cake2", &C::for_Single_Cake2)
      .field("for_Single_Cake3", &C::for_Single_Cake3)
      .field("for_Single_CakeAll", &C::for_Single_CakeAll)
      .field("for_Double_Cake1", &C::for_Double_Cake1)
      .field("for_Double_Cake2", &C::for_Double_Cake2)
      .field("for_Double_Cake3", &C::for_Double_Cake3)
      .field("for_Double_CakeAll", &C::for_Double_CakeAll)
      .field("for_Triple_Cake1", &C::for_Triple_Cake1)
      .field("for_Triple_Cake2", &C::for_Triple_Cake2)
      .field("for_Triple_Cake3", &C::for_Triple_Cake3)
      .field("for_Triple_CakeAll", &C::for_Triple_CakeAll)
      .operation("MoldButtons", &C::MoldButtons)
      .operation("CakeButtons", &C::CakeButtons)
      .operation("CreamButtons", &C::CreamButtons)
      .operation("BaskitArea", &C::BaskitArea)
      .operation("NextScene", &C::NextScene)
      .operation("HomeBtn", &C::HomeBtn)
      .operation("HintOkBtn", &C::HintOkBtn)
      .operation("Cameraback", &C::Cameraback)
      .operation("CakeTask", &C::CakeTask)
      .operation("CreamTask", &C::CreamTask)
      .operation("Next_CakeLayers", &C::Next_CakeLayers)
      .operation("NextButton", &C::NextButton);
}

}  // namespace

void registerCakeMakingClasses(Registry& registry) {
  registerCakeMaking(registry);
  registry.add<MachineBtns>("MachineBtns")
      .field("MoldCreat", &MachineBtns::MoldCreat)
      .field("Cake_Making", &MachineBtns::Cake_Making)
      .field("HintShow", &MachineBtns::HintShow)
      .field("Topping_Show", &MachineBtns::Topping_Show);
  // The grab offset is private, so it is exposed through grabOffset as read-only. Pos is an
  // ordinary field, and changing it moves the place a release returns to.
  registry.add<Drag>("Drag")
      .readOnly("offset", [](const Drag& d,
                             const World& w) { return Codec<Vec3>::encode(d.grabOffset(), w); })
      .field("Pos", &Drag::Pos);
  // Registered by name alone, with no fields or operations.
  registry.add<CakeCollision>("CakeCollision");
}

}  // namespace cake
