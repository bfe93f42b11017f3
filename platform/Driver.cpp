/*
 * Carries out automation requests against a running world, turning each line of JSON into one JSON
 * answer. A line passes from handle, which parses it and catches exceptions, to dispatch, which
 * picks the operation by name. Operations that aim at something go through target, which reduces a
 * name, field, handler or point to one reference-screen point. Touch operations push input and
 * then run frames, because the hit they report is read after the world has advanced. The world,
 * the log cursor and the finished flag carry over from one line to the next.
 */
#include "platform/Driver.h"

#include <cstdio>

#include "platform/Bounds.h"
#include "platform/DrawList.h"
#include "platform/Registry.h"
#include "platform/View.h"
#include "platform/World.h"

namespace cake {

namespace {
using Json = nlohmann::json;

// Pictures larger than this are refused rather than drawn into a huge surface.
constexpr int kMaxShot = 8192;

Json fail(const std::string& msg) {
  return {{"ok", false}, {"error", msg}};
}
Json vec(Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}
Json vec2(Vec2 v) {
  return Json::array({v.x, v.y});
}

// Reads an optional integer argument; nullopt with err set when mistyped.
std::optional<int> intArg(const Json& req, const char* key, int def, int min, std::string& err) {
  if (!req.contains(key)) return def;
  const Json& v = req[key];
  // The value is compared as a 64-bit number before it is narrowed, so 3000000000 is refused here
  // instead of being cut down by get<int>. A missing key returns def without this check, so
  // callers pass a default that is already in range.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 10'000'000) {
    err = std::string("'") + key + "' must be an integer of at least " + std::to_string(min);
    return std::nullopt;
  }
  return v.get<int>();
}

Json screenBox(const Rect& r) {
  return {{"min", vec2(r.min)}, {"max", vec2(r.max)}};
}

bool point(const Json& v, Vec2& out) {
  // out is written only after both elements prove to be numbers, so a false return leaves it as it
  // was.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// The next line of in without its newline; false at the end of in with nothing read.
bool readLine(std::FILE* in, std::string& line) {
  line.clear();
  char chunk[4096];
  // fgets stops at a newline or a full buffer, so a line longer than 4095 characters arrives in
  // pieces, which are joined until one ends in a newline.
  while (std::fgets(chunk, sizeof chunk, in)) {
    line += chunk;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      return true;
    }
  }
  // A last line that lacks its newline is still handed over.
  return !line.empty();
}

}  // namespace

// Only a reference to the world is kept, so it must outlive the driver.
Driver::Driver(World& world, float dt, Screenshot screenshot)
    : world_(world), dt_(dt), screenshot_(std::move(screenshot)) {}

void Driver::run(std::FILE* in, std::FILE* out) {
  std::string line;
  // The flag is tested before reading, so nothing more is taken from in after a quit.
  while (!finished_ && readLine(in, line)) {
    // Invalid UTF-8 in a string is replaced; the strict handler would throw here, outside the try
    // block in handle. The indent of -1 keeps the answer on one line.
    std::string answer = handle(line).dump(-1, ' ', false, Json::error_handler_t::replace);
    answer += '\n';
    std::fwrite(answer.data(), 1, answer.size(), out);
    // A peer that waits for each answer before sending its next line would hang if the text stayed
    // in the buffer.
    std::fflush(out);
  }
}

Json Driver::handle(const std::string& line) {
  // With exceptions switched off, bad text gives a discarded value, which the next test turns into
  // an error answer.
  Json req = Json::parse(line, nullptr, false);
  if (req.is_discarded() || !req.is_object())
    return fail("malformed line: expected one JSON object");
  if (!req.contains("op") || !req["op"].is_string()) return fail("missing op");
  // Cleared for each request, so a reported hit comes from frames that this request ran.
  world_.input().clearLastHit();
  Json answer;
  try {
    answer = dispatch(req["op"].get<std::string>(), req);
  } catch (const std::exception& e) {
    // Catches what the operations' own checks let through, such as a type error from the JSON
    // library, so it becomes an answer instead of ending the session.
    answer = fail(std::string("bad arguments: ") + e.what());
  }
  // Tested after failed operations too, since the game may ask to quit during a frame. Nothing
  // sets the flag back to false.
  if (world_.app().quitRequested()) finished_ = true;
  return answer;
}

Json Driver::dispatch(const std::string& op, const Json& req) {
  if (op == "step") return step(req);
  if (op == "scene") return {{"ok", true}, {"scene", world_.activeScene()}};
  if (op == "find") return find(req);
  if (op == "objects") return objects(req);
  if (op == "get") return get(req);
  if (op == "tap") return tap(req);
  if (op == "touch") return touch(req);
  if (op == "drag") return drag(req);
  if (op == "key") return key(req);
  if (op == "prefs") return prefs();
  if (op == "setprefs") return setPrefs(req);
  if (op == "load") return load(req);
  if (op == "log") return log();
  if (op == "ads") return ads(req);
  if (op == "screenshot") return screenshot(req);
  if (op == "quit") {
    // Only marks the end: the answer still goes back through run, whose loop then stops.
    finished_ = true;
    return {{"ok", true}};
  }
  return fail("unknown op '" + op + "'");
}

void Driver::frames(int n, float dt) {
  // The quit request is tested before each frame, so fewer than n frames may run, and n = 0 runs
  // none.
  for (int i = 0; i < n && !world_.app().quitRequested(); ++i) world_.frame(dt);
}

Json Driver::hitName() {
  const auto& h = world_.input().lastHit();
  // Null means that no hit was recorded since handle cleared the last one.
  return h ? Json(*h) : Json(nullptr);
}

Json Driver::step(const Json& req) {
  std::string err;
  // Zero frames are allowed: the request then only reports the frame count and the scene.
  auto n = intArg(req, "frames", 1, 0, err);
  if (!n) return fail(err);
  float dt = dt_;
  if (req.contains("dt")) {
    if (!req["dt"].is_number() || req["dt"].get<double>() <= 0 || req["dt"].get<double>() > 3600)
      return fail("'dt' must be a positive number of seconds");
    // Replaces the frame length for this request alone; the other operations keep using dt_.
    dt = req["dt"].get<float>();
  }
  frames(*n, dt);
  return {{"ok", true}, {"frame", world_.time().frameCount()}, {"scene", world_.activeScene()}};
}

// Splits what at its first dot and follows the field to a live object. A bad class or field name
// leaves missing false, while a valid field that leads to nothing sets it; find relies on that
// difference.
Object* Driver::byField(const std::string& what, Target& t) {
  auto dot = what.find('.');
  const ClassInfo* info =
      dot == std::string::npos ? nullptr : world_.registry().find(what.substr(0, dot));
  const FieldInfo* f = info ? info->field(what.substr(dot + 1)) : nullptr;
  if (!f || !f->objectOf) {
    t.error = "no object-reference field '" + what + "'";
    return nullptr;
  }
  // A class-level field needs no instance, so b stays null and objectOf is called with null. Any
  // other field is read from the one behaviour that firstOfClass returns.
  const Behaviour* b = f->classLevel ? nullptr : world_.firstOfClass(info->name);
  Object* o = f->classLevel || b ? world_.get(f->objectOf(b)) : nullptr;
  if (!o) {
    t.error = b || f->classLevel ? "field '" + what + "' holds no object" : "no live " + info->name;
    t.missing = true;
  }
  return o;
}

// Returns the first active object, in the world's order, with a click binding that matches class,
// operation and, if given, arg. Without arg, a binding matches whatever its argument is. Whether
// the button is enabled or interactable plays no part.
Object* Driver::byHandler(const Json& req, Target& t) {
  if (!req["handler"].is_string()) {
    t.error = "'handler' must be \"Class.Operation\"";
    return nullptr;
  }
  std::string what = req["handler"].get<std::string>();
  auto dot = what.find('.');
  std::optional<int> arg;
  if (req.contains("arg")) {
    if (!req["arg"].is_number_integer()) {
      t.error = "'arg' must be an integer";
      return nullptr;
    }
    arg = req["arg"].get<int>();
  }
  // Text without a dot cannot match a binding, so it skips the search and is reported as missing.
  if (dot != std::string::npos)
    for (Object* o : world_.objects()) {
      if (!o->button || !o->activeInHierarchy()) continue;
      for (const auto& b : o->button->onClick)
        if (b.className == what.substr(0, dot) && b.operation == what.substr(dot + 1) &&
            (!arg || b.arg == arg))
          return o;
    }
  t.error = "no active button calls " + what + (arg ? " with " + std::to_string(*arg) : "");
  t.missing = true;
  return nullptr;
}

// The keys are tried in the order name, field, handler, at; the first one present decides, and the
// rest are ignored. Every failure fills error, so a caller that treats a missing object
// differently must test missing first.
Driver::Target Driver::target(const Json& req, bool allowAt) {
  Target t;
  auto bad = [](std::string error) { return Target{nullptr, 0, 0, std::move(error), false}; };
  Object* o = nullptr;
  if (req.contains("name")) {
    if (!req["name"].is_string()) return bad("'name' must be a string");
    o = world_.find(req["name"].get<std::string>());
    if (!o)
      return {nullptr, 0, 0, "no object named '" + req["name"].get<std::string>() + "'", true};
  } else if (req.contains("field")) {
    if (!req["field"].is_string()) return bad("'field' must be \"Class.Field\"");
    o = byField(req["field"].get<std::string>(), t);
    if (!o) return t;
  } else if (req.contains("handler")) {
    o = byHandler(req, t);
    if (!o) return t;
  } else if (allowAt && req.contains("at")) {
    Vec2 p;
    if (!point(req["at"], p)) return bad("'at' must be [x, y]");
    // Without space, the point is a world position on the z = 0 plane and is projected through the
    // present view.
    bool screen = req.contains("space") && req["space"] == "screen";
    if (req.contains("space") && !screen && req["space"] != "world")
      return bad("'space' must be \"screen\" or \"world\"");
    Vec2 s = screen ? p : View::of(world_).worldToScreen({p.x, p.y, 0});
    // A bare point has no object. Callers that use the object, as find does, must pass allowAt as
    // false.
    return {nullptr, s.x, s.y, "", false};
  } else {
    return bad("missing target (name, field, handler or at)");
  }
  // The centre is fixed at this moment; frames run later do not make it follow a moving object.
  Vec2 c = touchCentre(*o);
  return {o, c.x, c.y, "", false};
}

Json Driver::describe(Object& o) {
  Json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  j["active_in_hierarchy"] = o.activeInHierarchy();
  j["parent"] = o.parent() ? Json(o.parent()->name()) : Json(nullptr);
  Json kids = Json::array();
  // Empty child slots are skipped, so the list can be shorter than childCount.
  for (int i = 0; i < o.childCount(); ++i)
    if (Object* c = o.child(i)) kids.push_back(c->name());
  j["children"] = kids;
  j["local"] = vec(o.localPosition());
  j["world"] = vec(o.position());
  j["scale"] = vec(o.localScale());
  j["rotation"] = o.rotation();
  if (o.sprite) {
    Json s;
    s["image"] = o.sprite->image.empty() ? Json(nullptr) : Json(o.sprite->image);
    s["tint"] = {o.sprite->tint.r, o.sprite->tint.g, o.sprite->tint.b, o.sprite->tint.a};
    s["order"] = o.sprite->order;
    // The dereference relies on spriteBounds giving a box for any object that has a sprite.
    Rect b = *spriteBounds(o);
    s["bounds"] = {{"min", vec2(b.min)}, {"max", vec2(b.max)}};
    j["sprite"] = s;
  } else {
    j["sprite"] = nullptr;
  }
  j["button"] = o.button
                    ? Json{{"enabled", o.button->enabled}, {"interactable", o.button->interactable}}
                    : Json(nullptr);
  auto area = touchArea(o);
  j["touch"] = area ? screenBox(*area) : Json(nullptr);
  j["rect"] = o.isUi() ? screenBox(screenRect(uiRect(o))) : Json(nullptr);
  j["text"] = o.text ? Json(o.text->text) : Json(nullptr);
  float font = drawnFontSize(o, View::of(world_));
  // A size of 0 means that no label is drawn. An empty or see-through label therefore has a text
  // but a null text_size.
  j["text_size"] = font > 0 ? Json(font) : Json(nullptr);
  Json bs = Json::array();
  // Behaviours whose handle no longer resolves are left out.
  for (const auto& b : o.behaviours())
    if (world_.get(b->handle()))
      bs.push_back({{"class", b->classInfo().name}, {"enabled", b->enabled()}});
  j["behaviours"] = bs;
  j["tweens"] = world_.motions().count(o);
  return j;
}

Json Driver::find(const Json& req) {
  Target t = target(req, false);
  // Must come before the error test, because target sets an error text for a missing object as
  // well. Here that absence is a valid answer, not a failure.
  if (t.missing) return {{"ok", true}, {"found", false}};
  if (!t.error.empty()) return fail(t.error);
  Json answer{{"ok", true}, {"found", true}, {"object", describe(*t.object)}};
  // The callback is empty unless setPagePoint was called, and then the key is absent.
  if (pagePoint_) answer["screen"] = vec2(pagePoint_({t.sx, t.sy}));
  return answer;
}

Json Driver::objects(const Json& req) {
  bool activeOnly = true;
  if (req.contains("active_only")) {
    if (!req["active_only"].is_boolean()) return fail("'active_only' must be true or false");
    activeOnly = req["active_only"].get<bool>();
  }
  Json list = Json::array();
  for (Object* o : world_.objects()) {
    if (activeOnly && !o->activeInHierarchy()) continue;
    list.push_back({{"name", o->name()},
                    {"active", o->activeInHierarchy()},
                    {"world", vec(o->position())},
                    {"parent", o->parent() ? Json(o->parent()->name()) : Json(nullptr)}});
  }
  return {{"ok", true}, {"objects", list}};
}

Json Driver::get(const Json& req) {
  if (!req.contains("field") || !req["field"].is_string())
    return fail("missing 'field': \"Class.Field\"");
  std::string what = req["field"].get<std::string>();
  auto dot = what.find('.');
  const ClassInfo* info =
      dot == std::string::npos ? nullptr : world_.registry().find(what.substr(0, dot));
  if (!info) return fail("unknown class in '" + what + "'");
  const FieldInfo* f = info->field(what.substr(dot + 1));
  if (!f) return fail("unknown field '" + what + "'");
  // Read before looking for an instance, so a class-level field can be queried while no object of
  // the class is alive.
  if (f->classLevel) return {{"ok", true}, {"value", f->read(nullptr, world_)}};
  const Behaviour* b = world_.firstOfClass(info->name);
  if (!b) return fail("no live " + info->name);
  return {{"ok", true}, {"value", f->read(b, world_)}};
}

Json Driver::tap(const Json& req) {
  Target t = target(req, true);
  if (!t.error.empty()) return fail(t.error);
  // Press and release go into separate frames, both at the point found before the first one. The
  // hit is copied between them, so the answer tells what the press met, whatever the release frame
  // does.
  world_.input().push(TouchPhase::Down, {t.sx, t.sy});
  frames(1, dt_);
  Json hit = hitName();
  world_.input().push(TouchPhase::Up, {t.sx, t.sy});
  frames(1, dt_);
  return {{"ok", true}, {"hit", hit}};
}

Json Driver::touch(const Json& req) {
  if (!req.contains("phase") || !req["phase"].is_string()) return fail("missing 'phase'");
  std::string ph = req["phase"].get<std::string>();
  TouchPhase phase;
  if (ph == "down")
    phase = TouchPhase::Down;
  else if (ph == "move")
    phase = TouchPhase::Move;
  else if (ph == "up")
    phase = TouchPhase::Up;
  else
    return fail("'phase' must be down, move or up");
  // A target is required for every phase, including up. A press started here is not released by
  // this operation; that takes another request.
  Target t = target(req, true);
  if (!t.error.empty()) return fail(t.error);
  world_.input().push(phase, {t.sx, t.sy});
  frames(1, dt_);
  return {{"ok", true}, {"hit", hitName()}};
}

Json Driver::drag(const Json& req) {
  Vec2 to;
  // The destination is a world point even if space says that at is a screen point.
  if (!req.contains("to") || !point(req["to"], to)) return fail("'to' must be [x, y]");
  std::string err;
  auto n = intArg(req, "frames", 10, 1, err);
  if (!n) return fail(err);
  Target t = target(req, true);
  if (!t.error.empty()) return fail(t.error);
  View view = View::of(world_);
  // The start is turned into a world point because the path is interpolated in the world, not on
  // the screen.
  Vec3 from = view.screenToWorld({t.sx, t.sy});
  world_.input().push(TouchPhase::Down, {t.sx, t.sy});
  frames(1, dt_);
  Json hit = hitName();
  // The start was already sent with Down, so k begins at 1/n and ends at exactly 1. Dragging from
  // x = 2 to x = 4 in 4 frames aims at 2.5, 3, 3.5 and 4. With the press and release frames, the
  // request runs n + 2 frames.
  for (int i = 1; i <= *n; ++i) {
    float k = float(i) / float(*n);
    // The camera may move during a drag; each step aims at the world point anew.
    Vec2 s = View::of(world_).worldToScreen(lerp(from, {to.x, to.y, 0}, k));
    world_.input().push(TouchPhase::Move, s);
    frames(1, dt_);
  }
  // Projected once more, since the last move's frame may have shifted the camera.
  world_.input().push(TouchPhase::Up, View::of(world_).worldToScreen({to.x, to.y, 0}));
  frames(1, dt_);
  return {{"ok", true}, {"hit", hit}};
}

Json Driver::key(const Json& req) {
  if (!req.contains("key") || req["key"] != "back") return fail("'key' must be \"back\"");
  std::string err;
  auto n = intArg(req, "frames", 1, 1, err);
  if (!n) return fail(err);
  // The key is held for n frames and then released for one more, so frames = 3 runs 4 in all and
  // the game gets a frame with the key up.
  world_.input().setBack(true);
  frames(*n, dt_);
  world_.input().setBack(false);
  frames(1, dt_);
  return {{"ok", true}};
}

Json Driver::prefs() {
  // Starts as an object so that an empty store answers {} and not null.
  Json p = Json::object();
  for (const auto& [k, v] : world_.prefs().all()) p[k] = v;
  return {{"ok", true}, {"prefs", p}};
}

Json Driver::setPrefs(const Json& req) {
  if (!req.contains("prefs") || !req["prefs"].is_object()) return fail("'prefs' must be an object");
  // All values are checked in a pass of their own before the first is stored, so one bad entry
  // leaves every preference unchanged.
  for (auto it = req["prefs"].begin(); it != req["prefs"].end(); ++it) {
    const Json& v = it.value();
    if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
      return fail("'" + it.key() + "' must be a 32-bit integer");
  }
  for (auto it = req["prefs"].begin(); it != req["prefs"].end(); ++it)
    world_.prefs().setInt(it.key(), it.value().get<int>());
  return {{"ok", true}};
}

Json Driver::load(const Json& req) {
  if (!req.contains("scene") || !req["scene"].is_string()) return fail("missing 'scene'");
  std::string err = world_.loadSceneNow(req["scene"].get<std::string>());
  if (!err.empty()) return fail(err);
  frames(1, dt_);
  // The scene is read after the frame, so a scene change made during that frame shows in the
  // answer.
  return {{"ok", true}, {"scene", world_.activeScene()}};
}

Json Driver::log() {
  Json lines = Json::array();
  // Every level other than Error is reported as info.
  for (const auto& l : world_.log().since(logCursor_))
    lines.push_back({{"level", l.level == Log::Level::Error ? "error" : "info"}, {"text", l.text}});
  return {{"ok", true}, {"lines", lines}};
}

Json Driver::ads(const Json& req) {
  // Starts from the defaults and not from the settings in force, so a key left out of the request
  // goes back to its default. configure is reached only when all given keys are valid.
  AdSimSettings s;
  if (req.contains("fill")) {
    if (!req["fill"].is_boolean()) return fail("'fill' must be true or false");
    s.fill = req["fill"].get<bool>();
  }
  if (req.contains("latency")) {
    if (!req["latency"].is_number() || req["latency"].get<double>() < 0)
      return fail("'latency' must be seconds");
    s.latency = req["latency"].get<float>();
  }
  if (req.contains("show_fails")) {
    if (!req["show_fails"].is_boolean()) return fail("'show_fails' must be true or false");
    s.showFails = req["show_fails"].get<bool>();
  }
  world_.ads().configure(s);
  AdState st = world_.ads().state();
  return {{"ok", true},
          {"state",
           {{"initialized", st.initialized},
            {"banner", st.banner},
            {"interstitial", st.interstitial},
            {"rewarded", st.rewarded}}}};
}

Json Driver::screenshot(const Json& req) {
  if (!req.contains("path") || !req["path"].is_string()) return fail("missing 'path'");
  std::string err;
  auto width = intArg(req, "width", int(kRefWidth), 1, err);
  // height is read only if width was good. This keeps the first error text, and the one test below
  // covers both values.
  auto height = width ? intArg(req, "height", int(kRefHeight), 1, err) : std::nullopt;
  if (!height) return fail(err);
  if (*width > kMaxShot || *height > kMaxShot)
    return fail("'width' and 'height' are at most " + std::to_string(kMaxShot));
  if (!screenshot_) return fail("screenshots are not available in this build");
  // No frame runs first, so the picture shows the world as the previous request left it.
  err = screenshot_(world_, req["path"].get<std::string>(), *width, *height);
  if (!err.empty()) return fail(err);
  return {{"ok", true}};
}

}  // namespace cake
