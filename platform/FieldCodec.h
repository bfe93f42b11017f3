#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace cake {

using Json = nlohmann::json;
class World;

/// Resolves the object ids that content uses for references while a scene loads.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  /// The object with this id in the file being loaded (or its templates), if any.
  virtual std::optional<ObjectHandle> resolve(const std::string& id) = 0;
  /// True when the object carries a behaviour of the given C++ type.
  virtual bool carries(ObjectHandle object, const std::type_info& type) = 0;
  /// The world being loaded into.
  virtual World& world() = 0;
};

/// Turns field values into JSON (for the driver's `get`) and back (content loading).
/// decode returns an empty string on success, else what is wrong with the value.
template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<int> {
  static Json encode(int v, const World&) { return v; }
  static std::string decode(const Json& j, int& out, RefResolver&);
};
template <>
struct Codec<float> {
  static Json encode(float v, const World&) { return v; }
  static std::string decode(const Json& j, float& out, RefResolver&);
};
template <>
struct Codec<bool> {
  static Json encode(bool v, const World&) { return v; }
  static std::string decode(const Json& j, bool& out, RefResolver&);
};
template <>
struct Codec<std::string> {
  static Json encode(const std::string& v, const World&) { return v; }
  static std::string decode(const Json& j, std::string& out, RefResolver&);
};
template <>
struct Codec<Vec3> {
  static Json encode(Vec3 v, const World&) { return Json::array({v.x, v.y, v.z}); }
  static std::string decode(const Json& j, Vec3& out, RefResolver&);
};
template <>
struct Codec<Color> {
  static Json encode(Color c, const World&) { return Json::array({c.r, c.g, c.b, c.a}); }
  static std::string decode(const Json& j, Color& out, RefResolver&);
};
template <>
struct Codec<ObjectHandle> {
  static Json encode(ObjectHandle h, const World& w);
  static std::string decode(const Json& j, ObjectHandle& out, RefResolver& r);
};
/// A weak handle to one behaviour (a single instance the game registers): read as its object's
/// name, or null when it is gone; only the game sets it.
template <>
struct Codec<BehaviourHandle> {
  static Json encode(BehaviourHandle h, const World& w);
  static std::string decode(const Json& j, BehaviourHandle& out, RefResolver& r);
};
template <class T>
struct Codec<Ref<T>> {
  static Json encode(const Ref<T>& v, const World& w) {
    return Codec<ObjectHandle>::encode(v.object, w);
  }
  static std::string decode(const Json& j, Ref<T>& out, RefResolver& r) {
    if (auto e = Codec<ObjectHandle>::decode(j, out.object, r); !e.empty()) return e;
    if (out.object && !r.carries(out.object, typeid(T)))
      return "the object carries no such behaviour";
    return {};
  }
};
template <class T>
struct Codec<std::vector<T>> {
  static Json encode(const std::vector<T>& v, const World& w) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Codec<T>::encode(e, w));
    return a;
  }
  static std::string decode(const Json& j, std::vector<T>& out, RefResolver& r) {
    if (!j.is_array()) return "expected an array";
    out.clear();
    for (const auto& e : j) {
      T v{};
      if (auto err = Codec<T>::decode(e, v, r); !err.empty()) return err;
      out.push_back(std::move(v));
    }
    return {};
  }
};

}  // namespace cake
