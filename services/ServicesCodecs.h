#pragma once

#include "platform/AdNetwork.h"
#include "platform/FieldCodec.h"

namespace cake {

/// An advert handle: read as its number, or null for none; only the ad network makes them.
template <>
struct Codec<AdUnit> {
  static Json encode(AdUnit v, const World&) { return v ? Json(v.id) : Json(nullptr); }
  static std::string decode(const Json&, AdUnit&, RefResolver&) {
    return "set by the ad network, not by content";
  }
};

}  // namespace cake
