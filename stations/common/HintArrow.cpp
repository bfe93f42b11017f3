#include "stations/common/HintArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/Bounds.h"
#include "platform/View.h"
#include "platform/World.h"
#include "services/DownArrowEffect.h"
#include "services/LeftArrowEffect.h"
#include "stations/common/SharedNames.h"

namespace cake {

namespace {
void tint(Object& arrow, float alpha) {
  if (arrow.sprite) arrow.sprite->tint = {1, 1, 1, alpha};
}

// The arrow's x moved just far enough that its picture lies whole inside the camera's view: a
// point given for a wider screen (the right belt button's, 4.34 with the frame's edge at 4.5)
// would cut it at the frame's edge, where world sprites end.
float insideView(World& world, Object& arrow, float x) {
  auto size = spriteBaseSize(arrow);
  if (!size) return x;
  View view = View::of(world);
  float left = view.screenToWorld({0, 0}).x, right = view.screenToWorld({kRefWidth, 0}).x;
  float half = size->x * std::abs(arrow.localScale().x) / 2;
  if (right - left < 2 * half) return x;
  return std::clamp(x, left + half, right - half);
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
  arrow->setPosition({insideView(world, *arrow, pX), pY, 0});
  arrow->add<DownArrowEffect>();
  tint(*arrow, 1);
}

void hideArrow(World& world) {
  if (Object* arrow = world.find(names::kArrow)) tint(*arrow, 0);
}

}  // namespace cake
