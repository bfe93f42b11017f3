#pragma once

namespace cake {

/// When a failed advert load is tried again: first after 1 s, then after twice the previous
/// delay up to 60 s; a successful load starts over at 1 s. Counts real seconds, so retries go
/// on while the game is paused.
class RetryBackoff {
 public:
  static constexpr float kFirstDelay = 1;
  static constexpr float kMaxDelay = 60;

  /// Arms a retry after the current delay and doubles the delay for the next failure.
  void failed();
  /// A load succeeded: the next failure waits the first delay again.
  void succeeded() { delay_ = kFirstDelay; }
  /// Drops an armed retry (a load was started anyway).
  void cancel() { armed_ = false; }
  /// Advances by real seconds; true once, when the armed retry is due.
  bool due(float realDt);
  /// True while a retry waits.
  bool armed() const { return armed_; }

 private:
  float delay_ = kFirstDelay;
  float left_ = 0;
  bool armed_ = false;
};

}  // namespace cake
