#include <gtest/gtest.h>

#include "flow/LevelTable.h"
#include "tests/support/ShippedLevels.h"

using namespace cake;
using cake::test::shippedLevels;

namespace {

// Rows the level designers named on purpose: the first level, the first two-layer and
// three-layer levels, the centre-topping jump and the last level.
struct RowCase {
  int level;
  LevelRow row;
};
const RowCase kRows[] = {
    {1, {2, 1, 0, 60, 1, 1, 2, 2, 1}},   {2, {2, 1, 0, 60, 2, 2, 2, 2, 2}},
    {4, {2, 2, 1, 120, 2, 3, 3, 2, 2}},  {9, {5, 2, 1, 120, 3, 4, 4, 3, 3}},
    {10, {3, 3, 2, 180, 3, 4, 4, 3, 3}}, {12, {4, 3, 2, 180, 3, 5, 4, 4, 3}},
    {13, {4, 3, 2, 180, 3, 5, 5, 5, 5}}, {15, {5, 3, 2, 180, 3, 5, 5, 5, 5}},
};

void expectRow(const LevelRow& got, const LevelRow& want, int level) {
  SCOPED_TRACE("level " + std::to_string(level));
  EXPECT_EQ(got.TotleCustomer, want.TotleCustomer);
  EXPECT_EQ(got.LayerCounters, want.LayerCounters);
  EXPECT_EQ(got.TotalCakeLayer, want.TotalCakeLayer);
  EXPECT_EQ(got.TimerSet, want.TimerSet);
  EXPECT_EQ(got.CakeShapLock, want.CakeShapLock);
  EXPECT_EQ(got.CakeColorLock, want.CakeColorLock);
  EXPECT_EQ(got.CakeCreamLock, want.CakeCreamLock);
  EXPECT_EQ(got.ToppingLock, want.ToppingLock);
  EXPECT_EQ(got.TopLock, want.TopLock);
}

TEST(LevelTable, NamedRowsAreAsDesigned) {
  for (const RowCase& c : kRows) {
    const LevelRow* row = shippedLevels().row(c.level);
    ASSERT_NE(row, nullptr) << c.level;
    expectRow(*row, c.row, c.level);
  }
  expectRow(*shippedLevels().row(14), *shippedLevels().row(15), 14);
}

TEST(LevelTable, OnlyLevelsOneToTheLastHaveARow) {
  const int last = shippedLevels().count();
  for (int level : {-1, 0, last + 1, 1000}) EXPECT_EQ(shippedLevels().row(level), nullptr) << level;
  for (int level = 1; level <= last; ++level)
    EXPECT_NE(shippedLevels().row(level), nullptr) << level;
}

// How the shipped levels were designed: the time follows the layers and a later level never
// offers less. (That every row fits the stations is the content check's, which reading the
// table here runs.)
TEST(LevelTable, ShippedLevelsGrowHarderLevelByLevel) {
  const LevelRow* previous = nullptr;
  for (int level = 1; level <= shippedLevels().count(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const LevelRow& r = *shippedLevels().row(level);
    EXPECT_EQ(r.TimerSet, 60.0f * r.LayerCounters);
    if (previous) {
      // A later level never offers less.
      EXPECT_GE(r.LayerCounters, previous->LayerCounters);
      EXPECT_GE(r.CakeShapLock, previous->CakeShapLock);
      EXPECT_GE(r.CakeColorLock, previous->CakeColorLock);
      EXPECT_GE(r.CakeCreamLock, previous->CakeCreamLock);
      EXPECT_GE(r.ToppingLock, previous->ToppingLock);
      EXPECT_GE(r.TopLock, previous->TopLock);
    }
    previous = &r;
  }
}

}  // namespace
