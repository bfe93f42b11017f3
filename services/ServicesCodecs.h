#pragma once

#include <type_traits>

#include "platform/AdNetwork.h"
#include "platform/Behaviour.h"
#include "platform/FieldCodec.h"
#include "platform/Object.h"

namespace cake {

/// A single-instance reference (the surviving facade or music keeper): read as its object's
/// name, or null; only the game sets it.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static Json encode(const T* v, const World&) {
    return v ? Json(v->object().name()) : Json(nullptr);
  }
  static std::string decode(const Json&, T*&, RefResolver&) {
    return "set by the game, not by content";
  }
};

/// An advert handle: read as its number, or null for none; only the ad network makes them.
template <>
struct Codec<AdUnit> {
  static Json encode(AdUnit v, const World&) { return v ? Json(v.id) : Json(nullptr); }
  static std::string decode(const Json&, AdUnit&, RefResolver&) {
    return "set by the ad network, not by content";
  }
};

}  // namespace cake
