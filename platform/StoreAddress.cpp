/*
 * Turns phone store links into web store addresses where the platform cannot open them, replacing
 * the front of the link and keeping the rest.
 */
#include "platform/StoreAddress.h"

#include <algorithm>
#include <cctype>

namespace cake {

namespace {

constexpr const char* kMarket = "market://";
constexpr const char* kWebStore = "https://play.google.com/store/";

// The size check comes first because std::equal reads as many characters of s as prefix has.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string storeWebAddress(const std::string& url) {
  const std::string market = kMarket;
  if (!startsWithNoCase(url, market)) return url;
  // Cut by length, so the prefix goes in whatever letter case it was written.
  std::string rest = url.substr(market.size());
  // An app's page lives under apps/ on the web site; a search is at the top.
  if (rest.rfind("details", 0) == 0) return kWebStore + std::string("apps/") + rest;
  return kWebStore + rest;
}

std::string openableAddress(const std::string& url, bool marketLinksOpen) {
  return marketLinksOpen ? url : storeWebAddress(url);
}

}  // namespace cake
