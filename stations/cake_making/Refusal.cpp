/*
 * Starts three kinds of feedback for a refused choice: the animation trigger and the sound go off
 * at once, while the flash runs on as a routine.
 */
#include "stations/cake_making/Refusal.h"

#include "platform/Routine.h"
#include "platform/World.h"
#include "stations/cake_making/CakeMakingNames.h"

namespace cake {

namespace {

constexpr Color kRefusedTint{1, 0.35f, 0.35f, 1};
constexpr float kFlashSeconds = 0.3f;

// The button is kept as a handle and looked up again after the wait, because it may be destroyed
// during those 0.3 s.
Routine flash(World& world, ObjectHandle button) {
  if (Object* b = world.get(button); b && b->sprite) b->sprite->tint = kRefusedTint;
  co_await Wait{kFlashSeconds};
  // Choice buttons are drawn untinted; a flash that overlapped another ends white as well.
  if (Object* b = world.get(button); b && b->sprite) b->sprite->tint = Color{};
}

}  // namespace

void refuse(Behaviour& owner, const char* machine, const char* trigger, const std::string& button) {
  World& w = owner.world();
  if (Object* m = w.find(machine); m && m->animator) {
    m->animator->setEnabled(true);
    m->animator->setTrigger(trigger);
  }
  if (Object* b = w.find(button)) owner.startRoutine(flash(w, b->handle()));
  if (Object* no = w.find(names::kNoSound)) w.playSound(*no);
}

}  // namespace cake
