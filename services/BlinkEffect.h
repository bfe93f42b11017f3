#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace cake {

/// Makes its sprite flicker: invisible and visible in turn, each for a random 0 to 1 s of
/// game time, for as long as the object lives.
class BlinkEffect : public Behaviour {
 public:
  void start() override;

  float time = 0;  ///< the random wait of the current phase, seconds

 private:
  Routine Blink();
  void show(float alpha);
};

}  // namespace cake
