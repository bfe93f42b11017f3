#include "stations/common/WorkEffect.h"

#include "platform/World.h"

namespace cake {

void playWorkEffect(World& world) {
  int burst = world.random().range(1, 16);
  int front = world.random().range(1, 12);
  int task = world.random().range(1, 12);
  if (Object* p = world.find("TaskP" + std::to_string(burst)); p && p->particles)
    p->particles->play();
  if (Object* s = world.find("Front" + std::to_string(front))) world.playSound(*s);
  if (Object* s = world.find("Task" + std::to_string(task))) world.playSound(*s);
}

}  // namespace cake
