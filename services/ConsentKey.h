#pragma once

namespace cake::keys {

/// The progress store's consent key, which the ad facade reads: 1, personalised adverts agreed.
inline constexpr const char* kConsentSet = "ConsentSet";

}  // namespace cake::keys
