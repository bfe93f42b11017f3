/*
 * Behaviours keep no scheduler of their own: routines and delayed calls go to the world through
 * object_, which must be set first.
 */
#include "platform/Behaviour.h"

#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

World& Behaviour::world() const {
  return object_->world();
}

BehaviourHandle Behaviour::handle() const {
  return {object_->handle(), serial_};
}

void Behaviour::startRoutine(Routine routine) {
  world().startRoutine(*this, std::move(routine));
}

void Behaviour::invoke(std::string_view op, float delay) {
  world().invoke(*this, std::string(op), delay);
}

}  // namespace cake
