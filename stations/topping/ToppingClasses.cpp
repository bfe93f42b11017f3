/*
 * Ties text names to the members of the topping classes, so that they can be reached by name at
 * run time. A name here and its uses elsewhere must change together.
 */
#include "stations/topping/ToppingClasses.h"

#include "flow/RunState.h"
#include "platform/Registry.h"
#include "stations/topping/ToppingBtn.h"
#include "stations/topping/ToppingScene.h"

namespace cake {

void registerToppingClasses(Registry& registry) {
  using T = ToppingScene;
  using Choices = RunState::Choices;
  // The two stateField entries lead to the run's choices, not to members of the component.
  // TopToppingShow has two overloads, so the cast picks the one without arguments; it is also
  // listed under invokes because HandleBtn() calls it by that name after a delay.
  registry.add<T>("ToppingScene")
      .field("Topping", &T::Topping)
      .field("UiPanal", &T::UiPanal)
      .stateField("ToppingNumber", &RunState::choices, &Choices::ToppingNumber)
      .field("ToppingTop", &T::ToppingTop)
      .field("CakeTopSprite", &T::CakeTopSprite)
      .field("Grid", &T::Grid)
      .stateField("CakeTopNumber", &RunState::choices, &Choices::CakeTopNumber)
      .field("ControllerBtn", &T::ControllerBtn)
      .field("ToppingAlrt", &T::ToppingAlrt)
      .field("CakeTopMatch", &T::CakeTopMatch)
      .field("CakeTopCenterMatch", &T::CakeTopCenterMatch)
      .field("Topping1", &T::Topping1)
      .field("Topping2", &T::Topping2)
      .field("ToppingAll", &T::ToppingAll)
      .field("HintObject", &T::HintObject)
      .field("NextBtn", &T::NextBtn)
      .operation("Toping_Button", &T::Toping_Button)
      .operation("HandleBtn", &T::HandleBtn)
      .operation("TopToppingShow", static_cast<void (T::*)()>(&T::TopToppingShow))
      .invokes("TopToppingShow")
      .operation("CakeTopDecorationButton", &T::CakeTopDecorationButton)
      .operation("HintOkBtn", &T::HintOkBtn)
      .operation("NextScene", &T::NextScene)
      .operation("HomeBtn", &T::HomeBtn);
  registry.add<ToppingBtn>("ToppingBtn");
}

}  // namespace cake
