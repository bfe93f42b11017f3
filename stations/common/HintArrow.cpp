#include "stations/common/HintArrow.h"

#include "platform/World.h"
#include "services/DownArrowEffect.h"
#include "services/LeftArrowEffect.h"
#include "stations/common/SharedNames.h"

namespace cake {

namespace {
void tint(Object& arrow, float alpha) {
  if (arrow.sprite) arrow.sprite->tint = {1, 1, 1, alpha};
}
}  // namespace

void downArrow(World& world, float pX, float pY) {
  Object* arrow = world.find(names::kArrow);
  if (!arrow) return;
  tint(*arrow, 0);
  // Its old bobbing never resumes: stop it rather than keep it paused for the whole session.
  world.motions().stopAll(*arrow);
  arrow->remove<DownArrowEffect>();
  arrow->remove<LeftArrowEffect>();
  arrow->setPosition({pX, pY, 0});
  arrow->add<DownArrowEffect>();
  tint(*arrow, 1);
}

void hideArrow(World& world) {
  if (Object* arrow = world.find(names::kArrow)) tint(*arrow, 0);
}

}  // namespace cake
