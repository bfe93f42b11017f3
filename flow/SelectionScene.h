#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The level selection scene's controller: pops the fifteen level buttons in, and once a level
/// is chosen fills the loading bar, writes the level's parameters and opens the first customer.
class SelectionScene : public Behaviour {
 public:
  std::vector<ObjectHandle> LevelBtn;  ///< the level buttons, level 1 first (content)
  ObjectHandle Fill;                   ///< the loading panel holding "Bar" (content)
  std::vector<int> ListNumber;         ///< the order the buttons pop in
  int number = 0;                      ///< the button index drawn last
  bool isOk = false;                   ///< a level was chosen: the bar is filling

  /// Shows the banner, fills in missing unlock counts and starts the button reveal.
  void start() override;
  /// Grows the loading bar while a level is chosen; hands over once it is full.
  void update() override;
  /// A level button was pressed: locks every level button and shows the loading panel.
  void SelectLevel(int LevelNumber);

 private:
  Routine RevealButtons();
  void HandOver();
};

}  // namespace cake
