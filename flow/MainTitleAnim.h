#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The main menu title: its first animation hands over to the second one.
class MainTitleAnim : public Behaviour {
 public:
  /// Plays "TitelAnim2nd" on the animator of "TitleAnim" (called from the title's animation).
  void SecondAnim();
};

}  // namespace cake
