#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace cake::test {

/// Runs `cakeshop --drive` as a child process and talks to it line by line, as a test script
/// would. The store lives in a temporary folder unless a path is given.
class DriverSession {
 public:
  using Json = nlohmann::json;
  struct Options {
    uint64_t seed = 1;
    std::string prefs;                    ///< empty: a fresh store in a temporary folder
    std::string content;                  ///< empty: the shipped content
    std::string errors = {};              ///< the file standard error goes to (empty: nowhere)
    std::vector<std::string> flags = {};  ///< more command-line flags
    bool prefsFlag = true;                ///< false: no --prefs, the game makes its own fresh store
    std::vector<std::string> env = {};    ///< NAME=value entries set for the game on top of ours
  };
  DriverSession() : DriverSession(Options{}) {}
  explicit DriverSession(const Options& options);
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  /// Sends one request and returns the answer (an object with "ok"); a dead process answers
  /// {"ok": false, "error": "driver gone"}.
  Json send(const Json& request);
  /// Sends a raw line (for malformed-input tests).
  Json sendLine(const std::string& line);
  /// Shortcuts.
  Json step(int frames = 1) { return send({{"op", "step"}, {"frames", frames}}); }
  Json tapName(const std::string& name) { return send({{"op", "tap"}, {"name", name}}); }
  Json find(const std::string& name);  ///< the "object" of a find, or null
  Json get(const std::string& field);  ///< the "value" of a get, or null
  Json prefs();                        ///< the "prefs" object
  std::string scene();
  /// Steps until pred(answer of find(name)) or the frame budget runs out; true on success.
  bool stepUntilScene(const std::string& scene, int maxFrames = 600);
  /// The store file (empty when the game makes its own).
  const std::string& prefsPath() const { return prefs_; }
  /// Closes standard input and waits; returns the exit status.
  int close();
  /// Kills the game with SIGKILL, as a phone does to an app it needs the memory of, and waits.
  void kill();

 private:
  TempDir dir_;
  std::string prefs_;
  int pid_ = -1, in_ = -1, out_ = -1;
  std::string buffer_;
};

}  // namespace cake::test
