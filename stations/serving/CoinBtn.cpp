/*
 * Turns a tap on the coin stack into a single payment: the handler and the collider go before
 * CoinsAdd is called, so a second tap finds nothing to hit.
 */
#include "stations/serving/CoinBtn.h"

#include "platform/World.h"
#include "stations/common/HintArrow.h"
#include "stations/serving/ServingNames.h"
#include "stations/serving/ServingScene.h"

namespace cake {

void CoinBtn::onTap(const TouchEvent&) {
  World& w = world();
  Object& coins = object();
  hideArrow(w);
  coins.remove(*this);
  coins.collider.reset();
  if (coins.sprite) coins.sprite->tint = Color{1, 1, 1, 0};
  Object* scene = w.find(names::kServingScene);
  if (ServingScene* s = scene ? scene->get<ServingScene>() : nullptr) s->CoinsAdd();
}

}  // namespace cake
