#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

class Object;
class World;

/// The automation driver: reads one JSON object per line and answers with exactly one JSON
/// object per line. Bad lines answer "ok": false and change nothing; it never exits on them.
class Driver {
 public:
  /// Draws the current frame off screen into a PNG of width x height pixels, the view
  /// letterboxed in it; returns an error text or empty.
  using Screenshot =
      std::function<std::string(World&, const std::string& path, int width, int height)>;

  /// Where a point of the reference screen lies on a page, in the page's CSS pixels.
  using PagePoint = std::function<Vec2(Vec2 reference)>;

  /// Drives world; dt is each frame's real duration. The world is owned by the caller.
  Driver(World& world, float dt = 1.0f / 60, Screenshot screenshot = {});
  /// In a page: `find` also answers `screen`, the target's touch centre there.
  void setPagePoint(PagePoint pagePoint) { pagePoint_ = std::move(pagePoint); }

  /// Answers one line.
  nlohmann::json handle(const std::string& line);
  /// Runs lines from in until its end or a quit, answering on out (flushed per line). The
  /// files stay the caller's.
  void run(std::FILE* in, std::FILE* out);
  /// True once a `quit` op (or the game's own quit) ended the session.
  bool finished() const { return finished_; }

 private:
  using Json = nlohmann::json;
  Json dispatch(const std::string& op, const Json& req);
  Json step(const Json& req);
  Json find(const Json& req);
  Json objects(const Json& req);
  Json get(const Json& req);
  Json tap(const Json& req);
  Json touch(const Json& req);
  Json drag(const Json& req);
  Json key(const Json& req);
  Json prefs();
  Json setPrefs(const Json& req);
  Json load(const Json& req);
  Json log();
  Json ads(const Json& req);
  Json screenshot(const Json& req);

  /// The target's screen point and object (none for a bare point); error text on failure.
  /// missing marks a well-formed target that names nothing there now.
  struct Target {
    Object* object = nullptr;
    float sx = 0, sy = 0;
    std::string error;
    bool missing = false;
  };
  Target target(const Json& req, bool allowAt);
  Object* byField(const std::string& what, Target& t);
  Object* byHandler(const Json& req, Target& t);
  Json describe(Object& o);
  void frames(int n, float dt);
  Json hitName();

  World& world_;
  float dt_;
  Screenshot screenshot_;
  PagePoint pagePoint_;
  uint64_t logCursor_ = 0;
  bool finished_ = false;
};

}  // namespace cake
