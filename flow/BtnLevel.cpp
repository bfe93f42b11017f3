#include "flow/BtnLevel.h"

#include "flow/StoredCounts.h"
#include "platform/World.h"

namespace cake {

void BtnLevel::start() {
  Object& me = object();
  // A player who never finished a level still has level 1 open.
  if (openLevel(world().prefs()) >= unlockMeAt) {
    if (Object* lock = me.child(1)) world().destroy(*lock);
    if (me.button) {
      me.button->enabled = true;
      me.button->interactable = true;
    }
  } else if (me.button) {
    me.button->interactable = false;
  }
}

}  // namespace cake
