#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The customer-order scene's controller: draws the order (or takes the tutorial order), walks
/// the customer in and pictures the cake in the speech bubble, then starts the clock. It writes
/// the run's Cake order, which the work scenes check (and the driver reads under this class).
class CustomerOrder : public Behaviour {
 public:
  ObjectHandle MainCake;                 ///< template layer: body, its cream as child 0 (content)
  std::vector<ObjectHandle> Cake;        ///< the layer clones of the order display, bottom first
  ObjectHandle Topping;                  ///< template of the topping picture (content)
  ObjectHandle CenterTopping;            ///< template of the centre-topping picture (content)
  std::vector<ObjectHandle> Characters;  ///< the customers; one orders (content)
  Vec3 CustomersPositions;               ///< where the customer walks to, in its parent's space
  ObjectHandle NextBtn;                  ///< shown once the order display is complete (content)
  ObjectHandle FinalPopup;               ///< hidden in this scene (content)
  std::vector<int> CakeShapColorList;    ///< colour drawn for each layer
  std::vector<int> CakeCreamColorList;   ///< cream drawn for each layer

  /// Gives a scene opened before any level was chosen level 1's parameters.
  void awake() override;
  /// Draws the order, walks the customer in and starts the picture routine.
  void start() override;
  /// Carries the clock and the order display into the cake making scene.
  void NextScene();
  /// Drops the clock and the order display and serves a new order of the same level.
  void ReplayBtn();
  /// Drops the clock and the order display and goes to the main menu.
  void HomeBtn();

 private:
  void DrawOrder();
  void TutorialOrder();
  Routine ShowOrder();
  void AddLayer(Object& mainCake, Object* container, int index);
  void AddTopping(ObjectHandle source, const char* name, float above, Object* container);
};

}  // namespace cake
