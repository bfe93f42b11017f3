#pragma once

#include <string>

namespace cake {

/// The store page of a phone store link as the same page on the store's web site, for a platform
/// that has no handler for "market://" links: "market://details?id=PKG" becomes
/// "https://play.google.com/store/apps/details?id=PKG", "market://search?q=Q" the site's search.
/// Any other address comes back as it is.
std::string storeWebAddress(const std::string& url);

/// The address to hand to this platform's opener: store links stay as they are where the
/// platform opens them itself (a phone), and become web addresses elsewhere.
std::string openableAddress(const std::string& url, bool marketLinksOpen);

}  // namespace cake
