/*
 * Draws three numbers, then plays the burst and the sounds they name; a missing object silences
 * its own part alone.
 */
#include "stations/common/WorkEffect.h"

#include "platform/World.h"
#include "stations/common/WorkEffectNames.h"

namespace cake {

namespace {

// A random number of the row, each equally likely.
int pick(World& world, const NumberedNames& row) {
  // The range leaves out its upper end, hence the + 1: for the row 1..15 it is range(1, 16), which
  // can still give 15.
  return world.random().range(row.first, row.last + 1);
}

}  // namespace

void playWorkEffect(World& world) {
  int burst = pick(world, names::kTaskBursts);
  int front = pick(world, names::kFrontSounds);
  int task = pick(world, names::kTaskSounds);
  if (Object* p = world.find(names::kTaskBursts(burst)); p && p->particles) p->particles->play();
  if (Object* s = world.find(names::kFrontSounds(front))) world.playSound(*s);
  if (Object* s = world.find(names::kTaskSounds(task))) world.playSound(*s);
}

}  // namespace cake
