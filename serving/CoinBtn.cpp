/*
 * Takes the coins on one tap, hides them and has the serving scene add them.
 */
#include "serving/CoinBtn.h"

#include "cake_making/HintArrow.h"
#include "platform/World.h"
#include "serving/ServingScene.h"

namespace cake {

void CoinBtn::onTap(const TouchEvent&) {
  World& w = world();
  Object& coins = object();
  hideArrow(w);
  // No second tap can pay again, and nothing from here on uses this behaviour.
  coins.remove(*this);
  coins.collider.reset();
  if (coins.sprite) coins.sprite->tint = Color{1, 1, 1, 0};
  Object* scene = w.find("ServingScene");
  if (ServingScene* s = scene ? scene->get<ServingScene>() : nullptr) s->CoinsAdd();
}

}  // namespace cake
