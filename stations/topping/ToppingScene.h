#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace cake {

class Object;

/// The topping scene's controller, on the scene object "ToppingScene". It sets the carried
/// cake "ColliderMold" on the stand, flies the chosen topping and centre topping onto it,
/// compares both with the order and shows Next while both match. The world owns every object
/// it names; it keeps only handles. The toppings chosen last go into the run's choices.
class ToppingScene : public Behaviour {
 public:
  ObjectHandle Topping;           ///< template of a topping picture
  ObjectHandle UiPanal;           ///< the station buttons, hidden while a topping flies
  ObjectHandle ToppingTop;        ///< the centre-topping choice, shown once the handle is pulled
  ObjectHandle CakeTopSprite;     ///< template of a centre-topping picture
  ObjectHandle Grid;              ///< shown when a centre topping has landed
  ObjectHandle ControllerBtn;     ///< controls hidden while anything flies onto the cake
  bool ToppingAlrt = false;       ///< a topping may be chosen (none is flying)
  std::vector<int> CakeTopMatch;  ///< at most one entry: the topping chosen last
  std::vector<int> CakeTopCenterMatch;  ///< at most one entry: the centre topping chosen last
  bool Topping1 = false;                ///< the current topping matches the order
  bool Topping2 = false;                ///< the current centre topping matches the order
  bool ToppingAll = false;              ///< false from scene start on; the Next rule reads it
  ObjectHandle HintObject;              ///< the order hint popup (opened by "MiniDemand2")
  ObjectHandle NextBtn;                 ///< the Next button

  /// Scene set-up: topping slots on the cake, the hint wobble, and the stand's 1 s entry.
  void start() override;
  /// The Next rule: Next is shown exactly while both choices match the order, and usable only
  /// while no topping or centre topping is flying onto the cake.
  void update() override;

  /// Chooses topping Num (0 to 4) at its glass; ignored while a topping is flying.
  void Toping_Button(int Num);
  /// A flying topping landed: removes it and shows the chosen topping in the cake's slot.
  void ToppingShow(ObjectHandle temp);
  /// Pulls the centre-topping machine's handle; the choice opens one second later.
  void HandleBtn();
  /// Opens the centre-topping choice and removes the covers of the unlocked centre toppings.
  void TopToppingShow();
  /// A flying centre topping landed: removes it and shows it in the cake's centre slot.
  void TopToppingShow(ObjectHandle tempTop);
  /// Chooses centre topping CakeToNumber; it flies from the machine onto the cake.
  void CakeTopDecorationButton(int CakeToNumber);
  /// Closes the order hint and puts the order display back in its corner.
  void HintOkBtn();
  /// Leaves for packing with the cake; the order display ends here.
  void NextScene();
  /// Leaves for the main menu, removing the carried-over objects.
  void HomeBtn();

 private:
  void putCakeOnStand();
  void makeSlots();
  void bringStandIn();
  void endHint();
  void flyTopping(Object& glass, const Object& toppingTemplate, Object* slot, int Num);
  void workEffectAtStand(bool worldPosition);
  Object* cake() const;
  bool pieceInFlight() const;
};

}  // namespace cake
