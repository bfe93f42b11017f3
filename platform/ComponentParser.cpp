/*
 * Fills component structs from JSON content blocks and reports the first problem as text that
 * names the field. Each block reader first runs keys, which turns away non-objects and misspelt
 * keys, then reads its fields through small typed helpers. As a rule an absent key leaves the
 * struct's own default in place, while a present key of the wrong type is an error. Nested readers
 * hand their message up and each level puts its field name in front, which builds paths such as
 * "states: keys: position: ...". On failure the output may already be partly filled.
 */
#include "platform/ComponentParser.h"

#include <algorithm>

namespace cake::parse {

using nlohmann::json;

// Runs before any field is read, because contains is simply false on a non-object and the mistake
// would pass as a block of defaults. A sprite with the key "tnt" gives "tnt: unknown key".
std::string keys(const json& j, std::initializer_list<const char*> allowed) {
  if (!j.is_object()) return "expected an object";
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
      return it.key() + ": unknown key";
  return {};
}

namespace {
bool allNumbers(const json& j) {
  return std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); });
}

// Leaves out untouched when the key is absent, so the default survives. The value is converted to
// T, so an int field given 2.7 ends up as 2.
template <class T>
std::string number(const json& j, const char* key, T& out) {
  if (!j.contains(key)) return {};
  if (!j[key].is_number()) return std::string(key) + ": expected a number";
  out = j[key].get<T>();
  return {};
}

std::string boolean(const json& j, const char* key, bool& out) {
  if (!j.contains(key)) return {};
  if (!j[key].is_boolean()) return std::string(key) + ": expected true or false";
  out = j[key].get<bool>();
  return {};
}

std::string string(const json& j, const char* key, std::string& out) {
  if (!j.contains(key)) return {};
  if (!j[key].is_string()) return std::string(key) + ": expected a string";
  out = j[key].get<std::string>();
  return {};
}

// The braces at the call site evaluate every reader, left to right, before this runs. A later
// field is thus still written when an earlier one failed, and the leftmost error is the one
// reported.
std::string first(std::initializer_list<std::string> errs) {
  for (const auto& e : errs)
    if (!e.empty()) return e;
  return {};
}
}  // namespace

// Overwrites all three parts on success: [1, 2] gives (1, 2, 0). On an error out stays as it was.
std::string vec3(const json& j, Vec3& out) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3 || !allNumbers(j))
    return "expected [x, y] or [x, y, z]";
  out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
  return {};
}

std::string vec2(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !allNumbers(j)) return "expected [x, y]";
  out = {j[0].get<float>(), j[1].get<float>()};
  return {};
}

// Without a fourth number alpha becomes 1, so [1, 0, 0] is opaque red.
std::string color(const json& j, Color& out) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4 || !allNumbers(j))
    return "expected [r, g, b] or [r, g, b, a]";
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() > 3 ? j[3].get<float>() : 1.0f};
  return {};
}

std::string sprite(const json& j, Sprite& out) {
  if (auto e = keys(j, {"image", "tint", "order", "size", "extend"}); !e.empty()) return e;
  if (auto e = string(j, "image", out.image); !e.empty()) return e;
  if (auto e = boolean(j, "extend", out.extend); !e.empty()) return e;
  if (j.contains("tint"))
    if (auto e = color(j["tint"], out.tint); !e.empty()) return "tint: " + e;
  if (auto e = number(j, "order", out.order); !e.empty()) return e;
  if (j.contains("size")) {
    // Read into a local first, so the optional gets a value only from a valid pair.
    Vec2 s;
    if (auto e = vec2(j["size"], s); !e.empty()) return "size: " + e;
    out.size = s;
  }
  return {};
}

std::string collider(const json& j, Collider& out) {
  if (auto e = keys(j, {"shape", "size", "radius", "offset", "trigger", "enabled"}); !e.empty())
    return e;
  if (j.contains("shape")) {
    // A value that is not a string equals neither name, so a number here also ends in the error
    // below.
    if (j["shape"] == "box")
      out.shape = ColliderShape::Box;
    else if (j["shape"] == "circle")
      out.shape = ColliderShape::Circle;
    else
      return "shape: expected \"box\" or \"circle\"";
  }
  if (j.contains("size"))
    if (auto e = vec2(j["size"], out.size); !e.empty()) return "size: " + e;
  if (j.contains("offset"))
    if (auto e = vec2(j["offset"], out.offset); !e.empty()) return "offset: " + e;
  return first({number(j, "radius", out.radius), boolean(j, "trigger", out.trigger),
                boolean(j, "enabled", out.enabled)});
}

std::string camera(const json& j, Camera& out) {
  if (auto e = keys(j, {"size", "aspect"}); !e.empty()) return e;
  return first({number(j, "size", out.orthoSize), number(j, "aspect", out.aspect)});
}

std::string canvas(const json& j, Canvas& out) {
  if (auto e = keys(j, {"order"}); !e.empty()) return e;
  return number(j, "order", out.order);
}

std::string rect(const json& j, UiRect& out) {
  if (auto e = keys(j, {"size", "blocks"}); !e.empty()) return e;
  if (j.contains("size"))
    if (auto e = vec2(j["size"], out.size); !e.empty()) return "size: " + e;
  return boolean(j, "blocks", out.blocksTouches);
}

std::string text(const json& j, Text& out) {
  if (auto e = keys(j, {"text", "size", "color", "align"}); !e.empty()) return e;
  if (j.contains("color"))
    if (auto e = color(j["color"], out.color); !e.empty()) return "color: " + e;
  // Starts empty, so an absent key and an explicit empty string both select Center below; other
  // unknown words are refused.
  std::string align;
  if (auto e = first(
          {string(j, "text", out.text), number(j, "size", out.size), string(j, "align", align)});
      !e.empty())
    return e;
  if (align == "left")
    out.align = TextAlign::Left;
  else if (align == "right")
    out.align = TextAlign::Right;
  else if (align.empty() || align == "center")
    out.align = TextAlign::Center;
  else
    return "align: expected left, center or right";
  return {};
}

std::string sound(const json& j, SoundSource& out) {
  if (auto e = keys(j, {"clip", "loop", "playOnAwake", "volume", "music"}); !e.empty()) return e;
  return first({string(j, "clip", out.clip), boolean(j, "loop", out.loop),
                boolean(j, "playOnAwake", out.playOnAwake), number(j, "volume", out.volume),
                boolean(j, "music", out.music)});
}

std::string emitter(const json& j, EmitterDef& out) {
  if (auto e = keys(j, {"burst", "lifetime", "speed", "sizeRange", "direction", "spread", "gravity",
                        "maxParticles", "playOnAwake", "image", "color"});
      !e.empty())
    return e;
  // Splits a [min, max] pair over two fields: "lifetime": [0.5, 2] sets lifetimeMin to 0.5 and
  // lifetimeMax to 2. An absent key keeps both defaults.
  auto range = [&](const char* key, float& lo, float& hi) -> std::string {
    if (!j.contains(key)) return {};
    Vec2 v;
    if (auto e = vec2(j[key], v); !e.empty()) return std::string(key) + ": " + e;
    lo = v.x;
    hi = v.y;
    return {};
  };
  if (j.contains("color"))
    if (auto e = color(j["color"], out.color); !e.empty()) return "color: " + e;
  return first({number(j, "burst", out.burst), range("lifetime", out.lifetimeMin, out.lifetimeMax),
                range("speed", out.speedMin, out.speedMax),
                range("sizeRange", out.sizeMin, out.sizeMax), number(j, "direction", out.direction),
                number(j, "spread", out.spread), number(j, "gravity", out.gravity),
                number(j, "maxParticles", out.maxParticles),
                boolean(j, "playOnAwake", out.playOnAwake), string(j, "image", out.image)});
}

namespace {
std::string key(const json& j, AnimKey& k) {
  if (auto e = keys(j, {"time", "position", "rotation", "scale"}); !e.empty()) return e;
  if (j.contains("position"))
    if (auto e = vec3(j["position"], k.position); !e.empty()) return "position: " + e;
  if (j.contains("scale")) {
    if (j["scale"].is_number()) {
      // A single number scales evenly: 2 becomes (2, 2, 2).
      float s = j["scale"].get<float>();
      k.scale = {s, s, s};
    } else if (auto e = vec3(j["scale"], k.scale); !e.empty()) {
      return "scale: " + e;
    } else if (j["scale"].size() == 2) {
      // The vec3 call in the condition above has already stored the pair with z at 0. A scale
      // needs 1 there to leave depth unchanged, so [2, 3] becomes (2, 3, 1).
      k.scale.z = 1;
    }
  }
  return first({number(j, "time", k.time), number(j, "rotation", k.rotation)});
}

// The next name is stored unchecked here, because the state it names may come later in the list;
// animator checks it afterwards.
std::string state(const json& j, AnimState& s) {
  if (auto e = keys(j, {"name", "duration", "loop", "next", "keys", "events"}); !e.empty())
    return e;
  if (auto e = first({string(j, "name", s.name), number(j, "duration", s.duration),
                      boolean(j, "loop", s.loop), string(j, "next", s.next)});
      !e.empty())
    return e;
  // States are referred to by name, and an empty next or initial counts as not set, so a nameless
  // state could not be reached through either.
  if (s.name.empty()) return "name: a state needs a name";
  if (j.contains("keys")) {
    if (!j["keys"].is_array()) return "keys: expected an array";
    for (const auto& kj : j["keys"]) {
      AnimKey k;
      if (auto e = key(kj, k); !e.empty()) return "keys: " + e;
      s.keys.push_back(k);
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return "events: expected an array";
    for (const auto& ej : j["events"]) {
      if (auto e = keys(ej, {"time", "target", "call"}); !e.empty()) return "events: " + e;
      AnimEvent ev;
      std::string call;
      if (auto e = first({number(ej, "time", ev.time), string(ej, "call", call)}); !e.empty())
        return "events: " + e;
      // Splits at the first dot: "CakeMaking.MoldButtons" gives class CakeMaking and operation
      // MoldButtons. An absent call leaves the string empty, which has no dot and so fails here as
      // well.
      auto dot = call.find('.');
      if (dot == std::string::npos) return "events: call: expected \"Class.Operation\"";
      ev.className = call.substr(0, dot);
      ev.operation = call.substr(dot + 1);
      s.events.push_back(ev);
    }
  }
  return {};
}
}  // namespace

std::string animator(const json& j, AnimatorDef& out) {
  if (auto e = keys(j, {"enabled", "initial", "states", "transitions"}); !e.empty()) return e;
  if (auto e = first({boolean(j, "enabled", out.enabled), string(j, "initial", out.initial)});
      !e.empty())
    return e;
  if (j.contains("states")) {
    if (!j["states"].is_array()) return "states: expected an array";
    for (const auto& sj : j["states"]) {
      AnimState s;
      if (auto e = state(sj, s); !e.empty()) return "states: " + e;
      out.states.push_back(std::move(s));
    }
  }
  auto known = [&](const std::string& n) {
    return std::any_of(out.states.begin(), out.states.end(),
                       [&](const AnimState& s) { return s.name == n; });
  };
  // Runs after all states are in, so next may point forward, back or at the state itself. An empty
  // next is accepted without a lookup.
  for (const auto& s : out.states)
    if (!s.next.empty() && !known(s.next)) return "states: next: no state '" + s.next + "'";
  if (!out.initial.empty() && !known(out.initial)) return "initial: no state '" + out.initial + "'";
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) return "transitions: expected an array";
    for (const auto& tj : j["transitions"]) {
      AnimTransition t;
      if (auto e = keys(tj, {"trigger", "to"}); !e.empty()) return "transitions: " + e;
      if (auto e = first({string(tj, "trigger", t.trigger), string(tj, "to", t.to)}); !e.empty())
        return "transitions: " + e;
      // Unlike next and initial, to must name a state: when it is empty the lookup fails, as state
      // refuses nameless states.
      if (!known(t.to)) return "transitions: to: no state '" + t.to + "'";
      out.transitions.push_back(t);
    }
  }
  return {};
}

}  // namespace cake::parse
