/*
 * Carries a work piece along a belt by tweening it with its riders parented to it, and keeps the
 * two belt buttons matched to where it stands. A press changes the station counter in the run
 * state first, then moveToStation turns both buttons off and passes the move to carryWorkPiece.
 * The completion action decides what comes on after arrival. The packing and topping belts use the
 * same free functions with their own stops.
 */
#include "stations/belts/BeltController.h"

#include <array>
#include <vector>

#include "flow/CarriedObjects.h"
#include "flow/RunState.h"
#include "flow/Tutorial.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "stations/belts/BeltNames.h"
#include "stations/common/HintArrow.h"
#include "stations/common/MachineSwitch.h"
#include "stations/common/SceneSwitches.h"
#include "stations/common/SharedNames.h"

namespace cake {

namespace {

constexpr std::array<float, 3> kStations{-2.54f, 0.34f, 2.97f};
constexpr int kLast = static_cast<int>(kStations.size()) - 1;
constexpr std::array<const char*, 2> kRiders{names::kBelt, names::kBlock};
// The spans in a BeltDef only point at these arrays, so the arrays must live as long as it does.
constexpr BeltDef kCakeBelt{names::kColliderMold, kStations, -0.6f, kRiders};

}  // namespace

void setBeltButtons(World& world, bool left, bool right) {
  setInteractable(world, names::kLeftBtn, left);
  setInteractable(world, names::kRightBtn, right);
}

void beltButtonsAt(World& world, int s, int last) {
  setBeltButtons(world, s > 0, s < last);
}

void carryWorkPiece(const Behaviour& owner, const std::string& piece, Vec3 to,
                    std::span<const char* const> riders, std::function<void()> done) {
  World* world = &owner.world();
  Object* carrier = world->find(piece);
  if (!carrier) return;
  // Copied into owned strings because the completion runs half a second later, when the caller's
  // span may be gone.
  std::vector<std::string> names(riders.begin(), riders.end());
  for (const auto& name : names)
    if (Object* r = world->find(name)) r->setParent(carrier);
  Tween::moveLocal(*carrier, to, 0.5f).then(owner, [world, names, done = std::move(done)] {
    for (const auto& name : names)
      if (Object* r = world->find(name)) r->setParent(nullptr);
    if (done) done();
  });
}

bool workPieceMoving(World& world, const std::string& piece) {
  Object* p = world.find(piece);
  return p && world.motions().count(*p) > 0;
}

void moveToStation(const Behaviour& owner, const BeltDef& belt, int s, std::function<void()> done) {
  // Nothing here turns the buttons on again; that is left to done, since the right pair depends on
  // the station reached.
  setBeltButtons(owner.world(), false, false);
  carryWorkPiece(owner, belt.workPiece, {belt.stationX[size_t(s)], belt.y, 0}, belt.riders,
                 std::move(done));
}

int& BeltController::counterF() const {
  return run(world()).belts.cakeMaking;
}

void BeltController::start() {
  counterF() = 0;
  setBeltButtons(world(), false, true);
}

// One move at a time and never past an end, so counterF always names the station the carrier
// stands at or is on its way to.
bool BeltController::pressIgnored(int step) const {
  // The target is tested before counterF changes: a right press at station 2 would give 3, above
  // kLast, and a left press at 0 would give -1.
  return workPieceMoving(world(), kCakeBelt.workPiece) || counterF() + step < 0 ||
         counterF() + step > kLast;
}

void BeltController::RightBtn() {
  if (pressIgnored(+1)) return;
  counterF() += 1;
  int s = counterF();
  bool tutorial = tutorialRunning(world());
  if (!tutorial) {
    moveToStation(*this, kCakeBelt, s, [this, s] { beltButtonsAt(world(), s, kLast); });
    return;
  }
  // The tutorial walks the player machine by machine; the controller turns "RightBtn" back on
  // when the next press ends.
  if (s == 1) hideArrow(world());
  moveToStation(*this, kCakeBelt, s, [this, s] { tutorialArrived(s); });
}

void BeltController::LeftBtn() {
  if (pressIgnored(-1)) return;
  counterF() -= 1;
  int s = counterF();
  moveToStation(*this, kCakeBelt, s, [this, s] { beltButtonsAt(world(), s, kLast); });
}

void BeltController::tutorialArrived(int station) {
  // Only right moves lead here, so station is 1 or 2. The cream machine stays off at 1 and comes
  // on at 2, when the carrier stands under it.
  if (station == 1) {
    downArrow(0.32f, 1.91f);
    switchMachine(world(), names::kMoldBase, false);
    switchMachine(world(), names::kColorBase, true);
    switchMachine(world(), names::kCreamBaseChild, false);
  } else {
    downArrow(3.16f, 1.85f);
    switchMachine(world(), names::kMoldBase, false);
    switchMachine(world(), names::kColorBase, true);
    switchMachine(world(), names::kCreamBaseChild, true);
  }
}

void BeltController::downArrow(float pX, float pY) {
  // The qualifier picks the shared free function; the bare name would find this member, which
  // takes no world.
  cake::downArrow(world(), pX, pY);
}

}  // namespace cake
