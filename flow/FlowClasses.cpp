/*
 * Tells the registry by which names the flow classes, their fields and their methods can be
 * reached. Each class gets one chain of calls: field binds a member of the object, readOnly a
 * function that computes a value, operation a method, and stateField a value kept in the shared
 * RunState. registerFlowClasses is the only entry point and runs the four helpers. The strings are
 * the names seen from outside, so renaming a C++ member leaves them as they are, and changing a
 * string cuts off whatever still uses the old one.
 */
#include "flow/FlowClasses.h"

#include "flow/BtnLevel.h"
#include "flow/ConcentAndPolicy.h"
#include "flow/CustomerOrder.h"
#include "flow/ExitPopUp.h"
#include "flow/GoToNextSceneDirect.h"
#include "flow/MainMenu.h"
#include "flow/MainTitleAnim.h"
#include "flow/RunState.h"
#include "flow/SelectionScene.h"
#include "platform/Registry.h"

namespace cake {

namespace {

// The run's fields are read under the class that writes them, as "Class.Field".
using R = RunState;

// Both classes here publish parts of the same RunState::Level: three values under BtnLevel and two
// under SelectionScene.
void registerLevelSelection(Registry& registry) {
  using L = RunState::Level;
  // A stateField takes two member pointers, first the group inside RunState and then the value
  // inside that group. BtnLevel itself therefore needs no member called LayerCounters; the name
  // leads to level.LayerCounters of the run.
  registry.add<BtnLevel>("BtnLevel")
      .field("unlockMeAt", &BtnLevel::unlockMeAt)
      .operation("Refused", &BtnLevel::Refused)
      .stateField("TotleCustomer", &R::level, &L::TotleCustomer)
      .stateField("TotalCakeLayer", &R::level, &L::TotalCakeLayer)
      .stateField("LayerCounters", &R::level, &L::LayerCounters);
  using S = SelectionScene;
  registry
      .add<S>("SelectionScene")
      // Placed from the level table, not set in the content.
      .readOnly("LevelBtn",
                [](const S& s, const World& w) {
                  // Object handles go through the codec, which is given the world as well; Page
                  // below is a plain value and ignores it.
                  return Codec<std::vector<ObjectHandle>>::encode(s.LevelBtn, w);
                })
      .field("Fill", &SelectionScene::Fill)
      .field("LevelTile", &S::LevelTile)
      .field("LevelGrid", &S::LevelGrid)
      .field("NextPageBtn", &S::NextPageBtn)
      .field("PreviousPageBtn", &S::PreviousPageBtn)
      .field("Columns", &S::Columns)
      .field("Rows", &S::Rows)
      .field("TileStep", &S::TileStep)
      .readOnly("Page", [](const S& s, const World&) { return Json(s.Page); })
      .field("ListNumber", &SelectionScene::ListNumber)
      .field("number", &SelectionScene::number)
      .field("isOk", &SelectionScene::isOk)
      .stateField("MyBtnNumber", &R::level, &L::MyBtnNumber)
      .stateField("TimerSet", &R::level, &L::TimerSet)
      .operation("SelectLevel", &SelectionScene::SelectLevel)
      .operation("NextPage", &S::NextPage)
      .operation("PreviousPage", &S::PreviousPage);
}

// The names fall into two groups. Those bound with field live in the scene's object, such as the
// template handles and the drawn colour lists. Those bound with stateField live in the run's
// order, where the work scenes can still read them after this scene is gone.
void registerCustomerOrder(Registry& registry) {
  using C = CustomerOrder;
  using O = RunState::Order;
  registry.add<C>("CustomerOrder")
      .field("MainCake", &C::MainCake)
      .field("Cake", &C::Cake)
      .field("Topping", &C::Topping)
      .field("CenterTopping", &C::CenterTopping)
      .field("Characters", &C::Characters)
      .field("CustomersPositions", &C::CustomersPositions)
      .field("NextBtn", &C::NextBtn)
      .field("FinalPopup", &C::FinalPopup)
      .field("CakeShapColorList", &C::CakeShapColorList)
      .field("CakeCreamColorList", &C::CakeCreamColorList)
      .stateField("CustomersNumber", &R::order, &O::CustomersNumber)
      .stateField("CakeCount", &R::order, &O::CakeCount)
      .stateField("CakeShap", &R::order, &O::CakeShap)
      .stateField("CakeShapColor", &R::order, &O::CakeShapColor)
      .stateField("CakeCreamColor", &R::order, &O::CakeCreamColor)
      .stateField("CakeTopping", &R::order, &O::CakeTopping)
      .stateField("CakeCenterTopping", &R::order, &O::CakeCenterTopping)
      .stateField("CakeLayerShap", &R::order, &O::CakeLayerShap)
      .stateField("CakeLayerColor", &R::order, &O::CakeLayerColor)
      .stateField("CakeLayerCreamColor", &R::order, &O::CakeLayerCreamColor)
      .stateField("CakeLayerTopping", &R::order, &O::CakeLayerTopping)
      .stateField("CakeLayerTopTopping", &R::order, &O::CakeLayerTopTopping)
      .operation("NextScene", &C::NextScene)
      .operation("ReplayBtn", &C::ReplayBtn)
      .operation("HomeBtn", &C::HomeBtn);
}

// Registers the classes of the main menu together with the small scene helpers, MainTitleAnim and
// GoToNextSceneDirect.
void registerMainMenu(Registry& registry) {
  // ExitIsOk is published here although ConcentAndPolicy also writes it and ExitPopUp reads it;
  // all three reach the same value in the run's menu state.
  registry.add<MainMenu>("MainMenu")
      .field("PrivacyBox", &MainMenu::PrivacyBox)
      .stateField("ExitIsOk", &R::menu, &RunState::Menu::ExitIsOk)
      .operation("Play", &MainMenu::Play)
      .operation("RateUs", &MainMenu::RateUs);
  registry.add<ConcentAndPolicy>("ConcentAndPolicy")
      .field("consentPanel", &ConcentAndPolicy::consentPanel)
      .field("privacyPanel", &ConcentAndPolicy::privacyPanel)
      .operation("Accept", &ConcentAndPolicy::Accept)
      .operation("Decline", &ConcentAndPolicy::Decline)
      .operation("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy)
      .operation("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay)
      .operation("ShowConsent", &ConcentAndPolicy::ShowConsent);
  registry.add<ExitPopUp>("ExitPopUp")
      .field("ExitPopBg", &ExitPopUp::ExitPopBg)
      .field("blackTexture", &ExitPopUp::blackTexture)
      .field("playOfMainPage", &ExitPopUp::playOfMainPage)
      .field("PrivacyBtn", &ExitPopUp::PrivacyBtn)
      .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
      .field("buttonClickSound", &ExitPopUp::buttonClickSound)
      .operation("YesButton", &ExitPopUp::YesButton)
      .operation("NoButton", &ExitPopUp::NoButton);
  registry.add<MainTitleAnim>("MainTitleAnim").operation("SecondAnim", &MainTitleAnim::SecondAnim);
  registry.add<GoToNextSceneDirect>("GoToNextSceneDirect")
      .field("nextSceneName", &GoToNextSceneDirect::nextSceneName)
      .field("stop", &GoToNextSceneDirect::stop)
      .operation("GoToNextScene", &GoToNextSceneDirect::GoToNextScene);
}

// The run counters are no behaviour: the driver reads them under the name "GameManager".
void registerRunCounters(Registry& registry) {
  using N = RunState::Counters;
  // Uses addPlain because Counters is a plain struct of the run and not a Behaviour; its values
  // are still reached by the same pair of member pointers.
  registry.addPlain<N>("GameManager")
      .stateField("LevelCompleteCounter", &R::counters, &N::LevelCompleteCounter)
      .stateField("FailLevelNumber", &R::counters, &N::FailLevelNumber);
}

}  // namespace

// A flow class that is added to none of these helpers stays unknown to the registry under its
// name, so a new one needs its chain in a helper called from here.
void registerFlowClasses(Registry& registry) {
  registerLevelSelection(registry);
  registerCustomerOrder(registry);
  registerMainMenu(registry);
  registerRunCounters(registry);
}

}  // namespace cake
