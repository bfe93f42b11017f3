#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

/// The level clock on the carried-over "TimerCanvas": counts the customer's time down on the
/// clock text "Time", pauses the game on a failure box when it runs out, and offers the way
/// out of that box (home, a new customer, or a rewarded video that completes the level).
class TimeController : public Behaviour {
 public:
  ObjectHandle LevelFailBox;       ///< the plain failure box (content)
  ObjectHandle LevelVideoFailBox;  ///< the failure box that offers the video (content)
  ObjectHandle RewardedPopup;      ///< asks whether to watch the video (content)
  ObjectHandle NoInternetPopup;    ///< says that no video could be played (content)

  /// Gives the new customer the level's full time, clock stopped, boxes hidden.
  void start() override;
  /// Counts the running clock down, shows it, and times the order out below 1 second.
  void update() override;

  /// Shows the video confirmation box.
  void VideoButtonPress();
  /// Hides the video confirmation box.
  void NoButtonPress();
  /// Asks the advert facade for a rewarded video, answered by OnSuccess or OnFailed.
  void YesButtonPress();
  /// The video was watched: counts the level as completed and goes to level selection.
  void OnSuccess();
  /// No video could be played: shows the message, which goes away after one real second.
  void OnFailed();
  /// Hides the no-video message.
  void HideInternetPopup();
  /// Drops the failed order and serves a new customer of the same level.
  void Replay();
  /// Drops the failed order and serves a new customer (the video box's retry).
  void NextVidowLevel();
  /// Drops the failed order and goes to the main menu.
  void Home();

  /// The clock text for seconds left: "mm:ss", at least two digits each; "00:00" once the
  /// time is gone (a long frame can carry it below 0).
  static std::string clockText(float seconds);
  /// Opens the next level when the run's level being played (MyBtnNumber) is at
  /// least the stored "level" and that is not yet the last level's number.
  static void openNextLevel(World& world);

 private:
  void timeOut();
  void failureCleanUp();
  void leaveTo(const char* scene);
  Routine hideInternetPopupSoon();
};

}  // namespace cake
