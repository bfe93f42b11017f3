#pragma once

#include <array>
#include <functional>
#include <vector>

#include "flow/RunState.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

class Object;

/// The cake making scene's controller, on the scene object "CakeMaking". The player builds the
/// ordered cake on the mould carrier "ColliderMold", layer by layer: a mould, a colour and a
/// cream at three machines along the belt. Every choice is compared with the Cake order; a
/// matching cake is carried out to the topping scene, any cake can be thrown in the bin. The
/// mould and colour chosen last and the top layer index go into the run's choices.
class CakeMaking : public Behaviour {
 public:
  std::vector<ObjectHandle> CakeMakingSelection;  ///< choice panels: moulds, colours, creams
  bool MoldAlert = false;                         ///< the carrier stands under the mould machine
  bool ColorAlert = false;                        ///< ... under the colour machine
  bool CreamAlert = false;                        ///< ... under the cream machine
  ObjectHandle Mold;                              ///< template of a mould on the carrier
  ObjectHandle Cream;                             ///< template of a cream on the carrier
  int CakeDifferentLayers = 0;           ///< layer being built; one past the top once complete
  ObjectHandle HintObject;               ///< the order hint popup
  std::vector<int> CakeShapLayerMatch;   ///< shape chosen per layer (mould number + 1)
  std::vector<int> CakeColorLayerMatch;  ///< colour chosen per layer
  std::vector<int> CakeCreamLayerMatch;  ///< cream chosen per layer
  bool ShapLayerBool1 = false, ShapLayerBool2 = false, ShapLayerBool3 = false;
  bool ShapColorBool1 = false, ShapColorBool2 = false, ShapColorBool3 = false;
  bool ShapCreamBool1 = false, ShapCreamBool2 = false, ShapCreamBool3 = false;
  ObjectHandle BinButton;
  ObjectHandle NextBtn;
  bool for_Single_Cake1 = false, for_Single_Cake2 = false, for_Single_Cake3 = false;
  bool for_Single_CakeAll = false;
  bool for_Double_Cake1 = false, for_Double_Cake2 = false, for_Double_Cake3 = false;
  bool for_Double_CakeAll = false;
  bool for_Triple_Cake1 = false, for_Triple_Cake2 = false, for_Triple_Cake3 = false;
  bool for_Triple_CakeAll = false;

  /// Sets the station up and brings the carrier to the mould machine.
  void start() override;
  /// Every frame: opens the belt for a refusal made while the carrier was still being carried,
  /// once it stands; closes a station's choice panel once the belt takes the carrier away from
  /// that station; then the acceptance check, which accepts the cake once every flag of the
  /// order's layers agrees.
  void update() override;

  /// A mould button (0 to 2): places or re-shapes the layer's mould at the mould machine.
  void MoldButtons(int MoldNumbers);
  /// A colour button (0 to 4): colours the layer's mould at the colour machine.
  void CakeButtons(int ColorNumbers);
  /// A cream button (0 to 4): creams a coloured mould at the cream machine, closing the layer.
  void CreamButtons(int CreamNumbers);
  /// The mould head has reached the carrier: the mould goes onto it.
  void Task(Object& obj);
  /// The colour head has reached the carrier: the mould takes the colour.
  void CakeTask();
  /// The cream head has reached the carrier: the cream shows.
  void CreamTask();
  /// A cream step ended: the next layer opens, or the cake is complete.
  void Next_CakeLayers();
  /// Starts the hand-off of an accepted cake to the topping scene.
  void NextButton();
  /// The bin button: carries the cake to the dustbin area for the player to drag it in.
  void BaskitArea();
  /// The discarded cake reached the dustbin: the station starts over.
  void Cameraback();
  /// The Next button: loads the topping scene.
  void NextScene();
  /// The home button: removes the carried-over objects and loads the main menu.
  void HomeBtn();
  /// The hint popup's OK button: shrinks the order display back.
  void HintOkBtn();
  /// Places the hint arrow at (pX, pY) (the shared hint arrow operation).
  void downArrow(float pX, float pY);

  /// The mould cloned last (for reading by the driver).
  ObjectHandle moldTemp() const { return Mold_Temp; }
  /// The cream cloned last (for reading by the driver).
  ObjectHandle creamTemp() const { return Cream_Temp; }

 private:
  using Flag = bool CakeMaking::*;
  struct Property {
    std::vector<int> CakeMaking::*choices;
    std::vector<int> RunState::Order::*order;
    std::array<Flag, 3> flags;
  };
  static const Property kShape, kColor, kCream;
  static const std::array<const Property*, 3> kProperties;  // the three, in that order

  // The run's choices: the mould and colour chosen last, the order's top layer index.
  RunState::Choices& chosen() const { return run(world()).choices; }

  // Tool switching.
  void showPanel(int index);
  void switchMachines(bool mold, bool color, bool cream);
  void toolsOff();
  void pressStarted();
  void pressEnded();
  void openBelt(bool recentreEnds);
  void openBeltOnceStanding();
  bool carrierMoving() const;
  void workEffectAt(Vec3 p);
  void setAnimator(const char* machine, bool enabled, const char* trigger = nullptr);

  // Recording and acceptance.
  bool record(const Property& p, int value);
  void accept();
  void checkGroup(int top, const std::array<Flag, 3>& parts, Flag all);

  // The machine heads.
  bool standsUnder(bool alert) const;
  float trayHeight() const;
  void pressHead(const char* head, Vec3 low, std::function<void()> reached);
  bool moldIsColoured(Object& carrier, int layer) const;

  Routine handOff();
  void closePanelOfLeftStation();

  ObjectHandle Mold_Temp;
  ObjectHandle Cream_Temp;
  bool beltAfterMove_ = false;  // a refusal's belt buttons wait for the carrier to stand
  int station_ = -1;            // the belt station seen last frame (-1 before the first frame)
};

}  // namespace cake
