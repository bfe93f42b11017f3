#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

/// A button that goes to a named scene two seconds after its first press; later presses are
/// ignored.
class GoToNextSceneDirect : public Behaviour {
 public:
  std::string nextSceneName;  ///< the scene to load (content)
  bool stop = false;          ///< pressed already

  /// Binds GoToNextScene to the click of the button on this object.
  void start() override;
  /// Starts the scene change, once.
  void GoToNextScene();

 private:
  Routine LoadLater();
};

}  // namespace cake
