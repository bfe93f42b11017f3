#include <gtest/gtest.h>

#include <vector>

#include "platform/Thunk.h"

using namespace cake;

namespace {
struct Oven {
  int heat = 0;
  int cakes = 0;
  void bake(int n) { cakes += n * heat; }
};
}  // namespace

// The registry's thunks move with its vectors as they grow: each must still call its own
// lambda with what that lambda captured, the largest captures (a member function pointer) too.
TEST(Thunk, CallsWhatItHoldsAfterItsVectorGrowsAndIsCopied) {
  std::vector<Thunk<int(const Oven&)>> reads;
  std::vector<Thunk<void(Oven&, int)>> calls;
  for (int i = 0; i < 100; ++i) {
    int Oven::*member = i % 2 ? &Oven::heat : &Oven::cakes;
    reads.push_back([member, i](const Oven& o) { return o.*member + i; });
    void (Oven::*fn)(int) = &Oven::bake;
    calls.push_back([fn](Oven& o, int n) { (o.*fn)(n); });
  }
  std::vector<Thunk<int(const Oven&)>> copied = reads;
  reads.clear();
  Oven oven{3, 0};
  calls[57](oven, 2);
  EXPECT_EQ(oven.cakes, 6);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(copied[i](oven), (i % 2 ? 3 : 6) + i) << i;
}

TEST(Thunk, AnEmptyOneSaysSo) {
  Thunk<int()> none;
  EXPECT_FALSE(none);
  Thunk<int()> one = [] { return 7; };
  ASSERT_TRUE(one);
  none = one;
  EXPECT_EQ(none(), 7);
}
