#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace cake {

/// The device log: information, warning and error lines. It keeps the newest lines in a ring for
/// the driver, so a long session does not grow, and echoes warnings and errors to standard
/// error; information lines only when verbose, so normal play keeps the terminal quiet.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
    uint64_t seq;
  };
  static constexpr size_t kCapacity = 10000;

  /// Writes an information line.
  void info(std::string text) { write(Level::Info, std::move(text)); }
  /// Writes a warning: something the player may want to know (no sound), not a fault.
  void warn(std::string text) { write(Level::Warning, std::move(text)); }
  /// Writes an error line.
  void error(std::string text) { write(Level::Error, std::move(text)); }
  /// Writes a line at the given level.
  void write(Level level, std::string text);
  /// The lines written after sequence number `after` still in the ring; updates `after`.
  std::vector<Line> since(uint64_t& after) const;
  /// Every line still in the ring.
  const std::deque<Line>& lines() const { return ring_; }
  /// Whether lines are echoed to standard error at all (on by default).
  void setEcho(bool on) { echo_ = on; }
  /// Whether information lines are echoed too (off by default).
  void setVerbose(bool on) { verbose_ = on; }
  /// Number of lines ever written.
  uint64_t written() const { return next_; }

 private:
  std::deque<Line> ring_;
  uint64_t next_ = 0;
  bool echo_ = true;
  bool verbose_ = false;
};

}  // namespace cake
