#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace cake {

class Object;

/// Sets whether the belt buttons "LeftBtn" and "RightBtn" are interactable (missing ones are
/// left alone).
void setBeltButtons(World& world, bool left, bool right);

/// The belt buttons for a work piece standing at station s of a belt whose last station is
/// `last`: only "RightBtn" at 0, only "LeftBtn" at the last, both in between.
void beltButtonsAt(World& world, int s, int last);

/// Moves the object named `piece` to the local position `to` over 0.5 s with each named rider
/// put under it for the move (keeping world positions) and made a root object again at the
/// end; then runs `done`, unless `owner` is gone by then. A missing piece does nothing.
void carryWorkPiece(const Behaviour& owner, const std::string& piece, Vec3 to,
                    std::span<const char* const> riders, std::function<void()> done);

/// True while the named work piece is being carried (a belt move, a re-centring, an entry
/// move); false when it stands still or does not exist.
bool workPieceMoving(World& world, const std::string& piece);

/// A belt's stops: the work piece's name, its x at each station and the belt's y.
struct BeltDef {
  const char* workPiece;
  std::span<const float> stationX;
  float y;
  std::span<const char* const> riders;  ///< objects that travel with the piece
};

/// Moves a belt's work piece to station s: both belt buttons off for the move, riders along,
/// then `done` (the station's completion action).
void moveToStation(const Behaviour& owner, const BeltDef& belt, int s, std::function<void()> done);

/// The cake making belt: carries the mould carrier "ColliderMold" between the mould, colour
/// and cream machines; in tutorial mode its right moves point the arrow at the next machine.
class BeltController : public Behaviour {
 public:
  /// Puts the belt at station 0: "LeftBtn" off, "RightBtn" on.
  void start() override;
  /// The right belt button: one station to the right; ignored while the carrier is being
  /// carried or stands at the last station.
  void RightBtn();
  /// The left belt button: one station to the left; ignored while the carrier is being carried
  /// or stands at the first station.
  void LeftBtn();
  /// Places the hint arrow at (pX, pY) (the shared hint arrow operation).
  void downArrow(float pX, float pY);

 private:
  /// The station the work piece stands at or moves to, kept in the run.
  int& counterF() const;
  bool pressIgnored(int step) const;
  void tutorialArrived(int station);
};

}  // namespace cake
