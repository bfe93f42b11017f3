#include <gtest/gtest.h>

#include "flow/LevelTable.h"

using namespace cake;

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
    const LevelRow* row = levelRow(c.level);
    ASSERT_NE(row, nullptr) << c.level;
    expectRow(*row, c.row, c.level);
  }
  expectRow(*levelRow(14), *levelRow(15), 14);
}

TEST(LevelTable, OnlyLevelsOneToFifteenHaveARow) {
  for (int level : {-1, 0, 16, 1000}) EXPECT_EQ(levelRow(level), nullptr) << level;
  for (int level = 1; level <= 15; ++level) EXPECT_NE(levelRow(level), nullptr) << level;
}

// What every row must keep so the other stations can serve it: the top layer index matches
// the layers, the time follows the layers, and nothing is offered that has no picture.
TEST(LevelTable, EveryRowFitsTheStations) {
  const LevelRow* previous = nullptr;
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const LevelRow& r = *levelRow(level);
    EXPECT_EQ(r.TotalCakeLayer, r.LayerCounters - 1);
    EXPECT_EQ(r.TimerSet, 60.0f * r.LayerCounters);
    EXPECT_GE(r.TotleCustomer, 2);
    EXPECT_LE(r.TotleCustomer, 5);
    EXPECT_GE(r.CakeShapLock, 1);
    EXPECT_LE(r.CakeShapLock, 3);
    for (int count : {r.CakeColorLock, r.CakeCreamLock, r.ToppingLock, r.TopLock}) {
      EXPECT_GE(count, 1);
      EXPECT_LE(count, 5);
    }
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
