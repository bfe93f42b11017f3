#pragma once

#include <string>

#include "tests/support/DriverSession.h"

namespace cake::test {

using Json = nlohmann::json;

/// Session options with this random seed.
inline DriverSession::Options withSeed(uint64_t seed) {
  DriverSession::Options o;
  o.seed = seed;
  return o;
}

/// A driven game whose adverts never load, so that no full-screen advert stops the frames
/// the flow is timed by.
struct FlowSession : DriverSession {
  explicit FlowSession(uint64_t seed = 1) : DriverSession(withSeed(seed)) {
    send({{"op", "ads"}, {"fill", false}});
  }
};

/// True when the object exists and is shown itself.
inline bool shown(DriverSession& d, const std::string& name) {
  Json o = d.find(name);
  return o.is_object() && o["active"].get<bool>();
}

/// A store value; a key never written reads as missing.
inline Json pref(DriverSession& d, const std::string& key) {
  Json p = d.prefs();
  return p.contains(key) ? p[key] : Json(nullptr);
}

/// Writes store keys and loads a scene, as a player arriving there would find it.
inline void loadWith(DriverSession& d, const std::string& scene, const Json& prefs) {
  if (!prefs.empty()) d.send({{"op", "setprefs"}, {"prefs", prefs}});
  d.send({{"op", "load"}, {"scene", scene}});
}

/// Presses level button n of the level selection and waits for the customer-order scene.
inline bool chooseLevel(DriverSession& d, int n) {
  d.send({{"op", "tap"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", n}});
  return d.stepUntilScene("CustomerOrder", 900);
}

/// Lines of the log since the last call that read exactly text.
inline int logCount(DriverSession& d, const std::string& text) {
  Json answer = d.send({{"op", "log"}});
  int n = 0;
  for (const auto& line : answer["lines"]) n += line["text"] == text;
  return n;
}

}  // namespace cake::test
