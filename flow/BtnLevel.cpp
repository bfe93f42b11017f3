#include "flow/BtnLevel.h"

#include <cmath>

#include "flow/LevelTable.h"
#include "flow/SelectionSceneNames.h"
#include "flow/StoredCounts.h"
#include "platform/World.h"

namespace cake {

namespace {

// A short shake: a few swings to the sides, dying down, about a quarter of a second.
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeSwings = 4;
constexpr float kShakeWidth = 14;  // canvas pixels
constexpr float kPi = 3.14159265f;

// Shows or hides the tile's child of that name, where the tile has one.
void showChild(Object& tile, const std::string& name, bool on) {
  for (int i = 0; i < tile.childCount(); ++i)
    if (Object* c = tile.child(i); c && c->name() == name) c->setActive(on);
}

}  // namespace

void BtnLevel::start() {
  if (!opened_) Open();
}

void BtnLevel::Open() {
  if (opened_) return;
  opened_ = true;
  Object& me = object();
  home_ = me.localPosition();
  // A player who never finished a level still has level 1 open.
  int reached = openLevel(world().prefs(), levelTable(world()).count());
  // The stored level is the next one to play: the tiles below it are done.
  showChild(me, names::kDone, reached > unlockMeAt);
  showChild(me, names::kGlow, reached == unlockMeAt);
  if (reached >= unlockMeAt) {
    if (Object* lock = me.child(1)) world().destroy(*lock);
    if (me.button) {
      me.button->enabled = true;
      me.button->interactable = true;
    }
  } else if (me.button) {
    me.button->interactable = false;
    me.button->onRefused = {{me.handle(), "BtnLevel", "Refused", std::nullopt}};
  }
}

void BtnLevel::Refused() {
  if (Object* no = world().find(names::kLockedSound)) world().playSound(*no);
  startRoutine(Shake(++shakes_));
}

Routine BtnLevel::Shake(int round) {
  for (float t = 0; t < kShakeSeconds; t += world().time().deltaTime()) {
    float fade = 1 - t / kShakeSeconds;
    float dx = kShakeWidth * fade * std::sin(2 * kPi * kShakeSwings * t / kShakeSeconds);
    object().setLocalPosition(home_ + Vec3{dx, 0, 0});
    co_await Wait{0};
    if (round != shakes_) co_return;  // a newer shake took over
  }
  object().setLocalPosition(home_);
}

}  // namespace cake
