/*
 * Checks that storeWebAddress turns market links into the matching web pages and passes other text
 * through, and that openableAddress does so only when its flag is false.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/StoreAddress.h"

namespace cake {
namespace {

TEST(StoreAddress, StoreLinksBecomeTheStoresWebPages) {
  struct Case {
    std::string link, web;
  };
  // The scheme matches in capitals too, and an empty id still gives an address. Details pages sit
  // under apps/ while a search does not. The last three rows come back unchanged.
  const Case cases[] = {
      {"market://details?id=com.example.cakeshop",
       "https://play.google.com/store/apps/details?id=com.example.cakeshop"},
      {"market://details?id=", "https://play.google.com/store/apps/details?id="},
      {"MARKET://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
      {"market://search?q=cake", "https://play.google.com/store/search?q=cake"},
      {"https://example.com/page", "https://example.com/page"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(storeWebAddress(c.link), c.web) << c.link;
}

TEST(StoreAddress, APhoneKeepsTheStoreLink) {
  const std::string link = "market://details?id=com.example.cakeshop";
  EXPECT_EQ(openableAddress(link, true), link);
  EXPECT_EQ(openableAddress(link, false),
            "https://play.google.com/store/apps/details?id=com.example.cakeshop");
}

}  // namespace
}  // namespace cake
