#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/Math.h"

namespace cake {

/// Where each customer stands at the counter, in its parent's coordinates: the customer walks
/// there when ordering and is placed there again when served.
inline constexpr std::array<Vec3, 5> kCustomerSpots{{
    {1.39f, -0.01f, 0},
    {1.39f, -0.01f, 0},
    {1.39f, 0.8f, 0},
    {1.72f, 0.73f, 0},
    {1.39f, 0.8f, 0},
}};

/// The spot of customer index i, or nothing for a customer the table does not cover (that
/// one keeps the place its scene content gives).
inline std::optional<Vec3> customerSpot(int i) {
  if (i < 0 || i >= static_cast<int>(kCustomerSpots.size())) return std::nullopt;
  return kCustomerSpots[static_cast<std::size_t>(i)];
}

}  // namespace cake
