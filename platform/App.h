#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cake {

/// Application-level requests: quit and open an address. Front ends act on them; headless
/// runs only record them.
class App {
 public:
  /// Asks the application to end after this frame.
  void quit() { quit_ = true; }
  /// True once quit was asked for.
  bool quitRequested() const { return quit_; }
  /// Opens an address with the platform's handler (recorded; the front end opens it).
  void openUrl(std::string url) { urls_.push_back(std::move(url)); }
  /// Every address opened, oldest first.
  const std::vector<std::string>& openedUrls() const { return urls_; }
  /// True while the app is in the background (frame loop paused).
  bool backgrounded() const { return background_; }
  /// Marks the app as in the background or back in front.
  void setBackgrounded(bool on) {
    if (on && !background_) wentAway_ = true;
    background_ = on;
  }
  /// True when the app went to the background since the last call (even if it is back already:
  /// a hidden page runs no frames in between); clears it.
  bool takeWentAway() { return std::exchange(wentAway_, false); }

 private:
  bool quit_ = false;
  bool background_ = false;
  bool wentAway_ = false;
  std::vector<std::string> urls_;
};

}  // namespace cake
