#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// One level button: opens itself when the stored "level" reaches unlockMeAt. The driver reads
/// the run's level parameters under this class's name.
class BtnLevel : public Behaviour {
 public:
  int unlockMeAt = 1;  ///< the lowest stored "level" that opens this button

  /// Opens the button, unless Open already ran.
  void start() override;
  /// Opens the button (drops its lock image, child 1) or leaves it locked and inert; shows its
  /// "Done" mark once the level is completed and its "Glow" while it is the next to play. Runs
  /// once: level selection runs it as it places the tile, so a tile on a page not shown yet is
  /// already what it will be.
  void Open();
  /// A tap on the locked button: the tile shakes and the refusal sound plays. A tap during the
  /// shake starts it again; it always ends where the tile stands.
  void Refused();

 private:
  Routine Shake(int round);
  Vec3 home_;            // where the tile stands (its shake ends there)
  int shakes_ = 0;       // the latest shake; an older one stops
  bool opened_ = false;  // Open ran
};

}  // namespace cake
