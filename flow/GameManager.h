#pragma once

namespace cake {

/// The run counters: one instance, made on first use, for the rest of the run.
class GameManager {
 public:
  /// The one instance (created on the first call).
  static GameManager& Instance() {
    static GameManager instance;
    return instance;
  }
  int LevelCompleteCounter = 1;  ///< 1 + customers served so far in the level
  int FailLevelNumber = 0;       ///< time-outs since the video offer was last shown
};

}  // namespace cake
