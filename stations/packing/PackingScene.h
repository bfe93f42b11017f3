#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace cake {

/// The packing scene's controller, on the scene object "PackingScene". The cake rides in on
/// the belt, the player picks a box and then a ribbon, and once both are chosen Next and the
/// belt's right button become usable. Nothing is compared with the order here. The world owns
/// every object it names; it keeps only handles. The box and ribbon chosen go into the run's
/// choices, which the serving scene draws.
class PackingScene : public Behaviour {
 public:
  ObjectHandle Box;      ///< the box choice panel
  ObjectHandle Ribbon;   ///< the ribbon choice panel (not the ribbon picture "Ribbon")
  ObjectHandle NextBtn;  ///< the Next button
  bool Btn1 = false;     ///< a box was chosen in this visit
  bool Btn2 = false;     ///< a ribbon was chosen in this visit
  bool BtnAll = false;   ///< the one-time readiness step has run

  /// Scene set-up: panels hidden, buttons off, the cake rides in over 1.5 s.
  void start() override;
  /// The readiness check: once a box and a ribbon are chosen, Next and "RightBtn" turn on.
  void update() override;

  /// Opens the box choice panel and closes the ribbon one.
  void BoxShow();
  /// Opens the ribbon choice panel and closes the box one.
  void RibbonShow();
  /// Chooses box BoxNumber: records it and shows it on "PackingBox".
  void BoxesButton(int BoxNumber);
  /// Chooses ribbon RibbonNumber: records it and shows it on "Ribbon".
  void RibbonButton(int RibbonNumber);
  /// Leaves for serving; the cake object and the belt end here.
  void NextScene();
  /// Leaves for the main menu, removing the carried-over objects.
  void HomeBtn();

 private:
  void cakeArrived();
};

}  // namespace cake
