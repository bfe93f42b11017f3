#include "flow/FlowClasses.h"

#include "flow/BtnLevel.h"
#include "flow/ConcentAndPolicy.h"
#include "flow/CustomerOrder.h"
#include "flow/ExitPopUp.h"
#include "flow/GameManager.h"
#include "flow/GoToNextSceneDirect.h"
#include "flow/MainMenu.h"
#include "flow/MainTitleAnim.h"
#include "flow/SelectionScene.h"
#include "platform/Registry.h"

namespace cake {

namespace {

void registerLevelSelection(Registry& registry) {
  registry.add<BtnLevel>("BtnLevel")
      .field("unlockMeAt", &BtnLevel::unlockMeAt)
      .classField("TotleCustomer", &BtnLevel::TotleCustomer)
      .classField("TotalCakeLayer", &BtnLevel::TotalCakeLayer)
      .classField("LayerCounters", &BtnLevel::LayerCounters);
  registry.add<SelectionScene>("SelectionScene")
      .field("LevelBtn", &SelectionScene::LevelBtn)
      .field("Fill", &SelectionScene::Fill)
      .field("ListNumber", &SelectionScene::ListNumber)
      .field("number", &SelectionScene::number)
      .field("isOk", &SelectionScene::isOk)
      .classField("MyBtnNumber", &SelectionScene::MyBtnNumber)
      .classField("TimerSet", &SelectionScene::TimerSet)
      .operation("SelectLevel", &SelectionScene::SelectLevel);
}

void registerCustomerOrder(Registry& registry) {
  using C = CustomerOrder;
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
      .classField("CustomersNumber", &C::CustomersNumber)
      .classField("CakeCount", &C::CakeCount)
      .classField("CakeShap", &C::CakeShap)
      .classField("CakeShapColor", &C::CakeShapColor)
      .classField("CakeCreamColor", &C::CakeCreamColor)
      .classField("CakeTopping", &C::CakeTopping)
      .classField("CakeCenterTopping", &C::CakeCenterTopping)
      .classField("CakeLayerShap", &C::CakeLayerShap)
      .classField("CakeLayerColor", &C::CakeLayerColor)
      .classField("CakeLayerCreamColor", &C::CakeLayerCreamColor)
      .classField("CakeLayerTopping", &C::CakeLayerTopping)
      .classField("CakeLayerTopTopping", &C::CakeLayerTopTopping)
      .operation("NextScene", &C::NextScene)
      .operation("ReplayBtn", &C::ReplayBtn)
      .operation("HomeBtn", &C::HomeBtn);
}

void registerMainMenu(Registry& registry) {
  registry.add<MainMenu>("MainMenu")
      .field("PrivacyBox", &MainMenu::PrivacyBox)
      .classField("ExitIsOk", &MainMenu::ExitIsOk)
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

// The run counters are a plain object, not a behaviour: the driver reads them by class name.
void registerRunCounters(Registry& registry) {
  registry.addPlain<GameManager>("GameManager")
      .classValue("LevelCompleteCounter",
                  [] { return Json(GameManager::Instance().LevelCompleteCounter); })
      .classValue("FailLevelNumber", [] { return Json(GameManager::Instance().FailLevelNumber); });
}

}  // namespace

void registerFlowClasses(Registry& registry) {
  registerLevelSelection(registry);
  registerCustomerOrder(registry);
  registerMainMenu(registry);
  registerRunCounters(registry);
}

}  // namespace cake
