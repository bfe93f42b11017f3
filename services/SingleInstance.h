#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/World.h"

namespace cake {

/// The one surviving instance of a behaviour class T in a world, for behaviours that live on a
/// kept-alive object and remove any later copy of themselves. The world keeps it as a weak
/// handle among its states: it never dangles and no other world sees it.
template <class T>
struct SingleInstance {
  BehaviourHandle handle;  ///< read as "T.instance": the instance's object name, or null

  /// The surviving instance of the world, or null when there is none (or it is going).
  static T* of(World& world) {
    return static_cast<T*>(world.get(world.state<SingleInstance>().handle));
  }
  /// Makes b the surviving instance unless another one lives; answers whether b is it now.
  static bool claim(T& b) {
    BehaviourHandle& h = b.world().template state<SingleInstance>().handle;
    if (h != b.handle() && b.world().get(h)) return false;
    h = b.handle();
    return true;
  }
  /// Forgets b if it is the surviving instance; answers whether it was.
  static bool release(T& b) {
    BehaviourHandle& h = b.world().template state<SingleInstance>().handle;
    if (h != b.handle()) return false;
    h = {};
    return true;
  }
};

}  // namespace cake
