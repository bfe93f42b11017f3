/*
 * Converts field values from JSON to the game's types, and handles back to JSON. The decoders
 * return an empty string on success or an error text, and write out only once the value is
 * accepted, so a failed decode leaves the field as it was. A handle is encoded as its object's
 * name but decoded from an id through the resolver.
 */
#include "platform/FieldCodec.h"

#include <cmath>
#include <limits>

#include "platform/World.h"

namespace cake {

std::string Codec<int>::decode(const Json& j, int& out, RefResolver&) {
  if (!j.is_number()) return "expected an integer";
  double d = j.get<double>();
  // Testing as a double accepts 3.0 and refuses 3.5. A double holds each 32-bit integer exactly,
  // so the range is settled before the conversion.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    return "expected a 32-bit integer";
  out = int(d);
  return {};
}

std::string Codec<float>::decode(const Json& j, float& out, RefResolver&) {
  if (!j.is_number()) return "expected a number";
  out = j.get<float>();
  return {};
}

std::string Codec<bool>::decode(const Json& j, bool& out, RefResolver&) {
  if (!j.is_boolean()) return "expected true or false";
  out = j.get<bool>();
  return {};
}

std::string Codec<std::string>::decode(const Json& j, std::string& out, RefResolver&) {
  if (!j.is_string()) return "expected a string";
  out = j.get<std::string>();
  return {};
}

namespace {
bool numbers(const Json& j, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (const auto& e : j)
    if (!e.is_number()) return false;
  return true;
}
}  // namespace

std::string Codec<Vec3>::decode(const Json& j, Vec3& out, RefResolver&) {
  if (!numbers(j, 2, 3)) return "expected [x, y] or [x, y, z]";
  // A missing z becomes 0: [1, 2] gives (1, 2, 0).
  out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
  return {};
}

std::string Codec<Color>::decode(const Json& j, Color& out, RefResolver&) {
  if (!numbers(j, 3, 4)) return "expected [r, g, b] or [r, g, b, a]";
  // A missing alpha becomes 1, so [1, 0, 0] gives (1, 0, 0, 1).
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() > 3 ? j[3].get<float>() : 1.0f};
  return {};
}

Json Codec<ObjectHandle>::encode(ObjectHandle h, const World& w) {
  Object* o = w.get(h);
  return o ? Json(o->name()) : Json(nullptr);
}

std::string Codec<ObjectHandle>::decode(const Json& j, ObjectHandle& out, RefResolver& r) {
  // Null is a valid value that clears the reference, whereas an unknown id below is an error.
  if (j.is_null()) {
    out = {};
    return {};
  }
  if (!j.is_string()) return "expected an object id or null";
  auto h = r.resolve(j.get<std::string>());
  if (!h) return "no object '" + j.get<std::string>() + "'";
  out = *h;
  return {};
}

Json Codec<BehaviourHandle>::encode(BehaviourHandle h, const World& w) {
  const Behaviour* b = w.get(h);
  // Gives the name of the object that carries the behaviour, not its class.
  return b ? Json(b->object().name()) : Json(nullptr);
}

std::string Codec<BehaviourHandle>::decode(const Json&, BehaviourHandle&, RefResolver&) {
  return "set by the game, not by content";
}

}  // namespace cake
