#include "flow/BtnLevel.h"

#include "flow/SelectionSceneNames.h"
#include "flow/StoredCounts.h"
#include "platform/World.h"

namespace cake {

namespace {
// Shows or hides the tile's child of that name, where the tile has one.
void showChild(Object& tile, const std::string& name, bool on) {
  for (int i = 0; i < tile.childCount(); ++i)
    if (Object* c = tile.child(i); c && c->name() == name) c->setActive(on);
}
}  // namespace

void BtnLevel::start() {
  Object& me = object();
  // A player who never finished a level still has level 1 open.
  int reached = openLevel(world().prefs());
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
  }
}

}  // namespace cake
